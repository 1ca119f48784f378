#pragma once
// The reception's only state: the upgrade offer. While the next level is within the world's
// progress, its spot takes payments in steps; once paid, the level rises a moment later (the
// module then opens the desks and hires the receptionists of the new level). No progress points.
#include "game/core/level/GameManager.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class ReceptionController;

class ReceptionState : public Game::Core::State {
protected:
    ReceptionController* _reception = nullptr;
    INJECT_FIELDS(_reception)
};

class ReceptionIdleState : public ReceptionState {
public:
    void Initialize() override;
    void Dispose() override;

    void CheckIsUpdatable(int progress);
    // At the start: an upgrade within reach is shown by the camera.
    void CheckPanCamInit(int progress);
    void PlayerOnItem(ItemController* spot);
    void UpgradeReception(ItemController* spot);
    static constexpr float kUpgradeDelay = 0.275f;

private:
    void OnTick();

    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    bool _isPlaySFX = false;
    int _prevPrice = 0;
    bool _purchased = false;
    bool _shown = false;
    float _pendingTimer = -1;

    INJECT_FIELDS_BASE(ReceptionState, _gameManager, _timer)
};

}  // namespace Game::Level
