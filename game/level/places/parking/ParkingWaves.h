#pragma once
// The car park's wave schedule, kept apart from the scene so the module and its tests share one
// clock. Between waves a timer runs; when it reaches the wave interval a wave starts and fills the
// queue once; the wave then lasts a fixed number of check-ins, whether or not a car waited at each.
// Check-ins are offered one at a time, TimeWait seconds apart.
#include "game/core/config/FacilityConfigs.h"

namespace Game::Level {

class ParkingWaves {
public:
    // savedTimer is the stored "ParkingTimer" (-1 when absent: the first wave is due at once).
    void Initialize(const Game::Config::ParkingConfig& parking,
                    const Game::Config::ReceptionConfig& reception, float savedTimer);

    // Advances the between-waves timer; true on the frame a wave starts (the caller fills the queue).
    // Nothing runs while the first garage is not bought.
    bool TickWave(float dt, bool garageBought);
    // One idle desk spot asks, during a wave, whether a check-in may be offered now; each asking spot
    // spends the frame time from the same timer, as the desk does.
    bool TryOfferCheckIn(float dt);
    // A check-in finished (with or without a car at the front): counts towards the wave.
    void OnCheckInFinished();

    bool IsSpawnCar() const { return _isSpawnCar; }
    // The value saved as "ParkingTimer".
    float TimerSpawnCar() const { return _timerSpawnCar; }
    float TimerCheck() const { return _timerCheck; }
    float CountDownSpawnCar() const { return _countDownSpawnCar; }
    float MaxSpawnCar() const { return _maxSpawnCar; }
    float TimerMaxSpawnCar() const { return _timerMaxSpawnCar; }

    // Car park cash after a check-in fee; what lies beyond the cap is dropped, and cash already above
    // the cap is kept as it is.
    static long long AddFee(long long cash, long long fee, long long maxCash);

private:
    float _timerCheck = 1;
    float _timerSpawnCar = 60;
    float _timerMaxSpawnCar = 0;
    float _countDownSpawnCar = 0;
    float _maxSpawnCar = 0;
    float _timeWait = 0;
    bool _isSpawnCar = false;
};

}  // namespace Game::Level
