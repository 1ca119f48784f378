#include "game/level/places/parking/ParkingWaves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Game::Level {

void ParkingWaves::Initialize(const Game::Config::ParkingConfig& parking,
                              const Game::Config::ReceptionConfig& reception, float savedTimer) {
    _timeWait = reception.TimeWait;
    _timerCheck = reception.TimeWait;
    _isSpawnCar = false;
    _countDownSpawnCar = 0;
    _timerMaxSpawnCar = static_cast<float>(parking.TimeWaitSpawn);
    _maxSpawnCar = static_cast<float>(parking.CarCount - 1);
    // A stored timer that is not a number would never reach the interval and stop all waves.
    _timerSpawnCar = (savedTimer == -1.0f || !std::isfinite(savedTimer)) ? _timerMaxSpawnCar : savedTimer;
}

bool ParkingWaves::TickWave(float dt, bool garageBought) {
    if (!garageBought || _isSpawnCar) return false;
    _timerSpawnCar += dt;
    if (_timerSpawnCar < _timerMaxSpawnCar) return false;
    _countDownSpawnCar = 0;
    _isSpawnCar = true;
    _timerSpawnCar = 0;
    return true;
}

bool ParkingWaves::TryOfferCheckIn(float dt) {
    if (!_isSpawnCar) return false;
    if (_timerCheck > 0) {
        _timerCheck -= dt;
        return false;
    }
    _timerCheck = _timeWait;
    return true;
}

void ParkingWaves::OnCheckInFinished() {
    if (_countDownSpawnCar < _maxSpawnCar)
        _countDownSpawnCar += 1;
    else
        _isSpawnCar = false;
}

long long ParkingWaves::AddFee(long long cash, long long fee, long long maxCash) {
    // The cap stops the cash growing; it never takes away what is already there (a saved pile above
    // a lower cap, or a fee below zero in a bad record), and the sum stays within an int.
    if (fee <= 0 || cash >= maxCash) return std::min<long long>(cash, INT32_MAX);
    return std::min<long long>({cash + fee, maxCash, INT32_MAX});
}

}  // namespace Game::Level
