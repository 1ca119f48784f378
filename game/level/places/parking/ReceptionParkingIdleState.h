#pragma once
// The car park's only state: its upgrade offer, which waits for the first garage. While that garage
// is bought and the next level is within the world's progress, the spot takes payments in steps;
// once paid, the level rises a moment later (the module then hires the new receptionists).
#include "game/core/level/GameManager.h"
#include "game/level/places/parking/GaraController.h"
#include "game/level/places/parking/ReceptionParkingController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class ReceptionParkingIdleState : public ReceptionParkingState {
public:
    void Initialize() override;
    void Dispose() override;

    void CheckIsUpdatable(int progress);
    void PlayerOnItem(ItemController* spot);
    void UpgradeReception(ItemController* spot = nullptr);
    bool IsShown() const { return _shown; }
    static constexpr float kUpgradeDelay = 0.275f;

private:
    bool Upgradable(int progress) const;
    void OnParkingPurchased(int) { CheckIsUpdatable(_gameManager->Model->LoadProgress()); }
    void OnTick();

    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    GaraController* _parkingCtr = nullptr;
    bool _isPlaySFX = false;
    int _prevPrice = 0;
    bool _purchased = false;
    bool _shown = false;
    float _pendingTimer = -1;

    INJECT_FIELDS_BASE(ReceptionParkingState, _gameManager, _timer)
};

}  // namespace Game::Level
