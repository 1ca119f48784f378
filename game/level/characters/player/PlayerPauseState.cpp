/*
 * Holds the standing pose until the stick is touched or a tap arrives, with touch taking priority.
 * It derives from PlayerState directly, so it searches for neither places nor spots, and nothing
 * nearby can pull the player out of the pause.
 */
#include "game/level/characters/player/PlayerPauseState.h"

#include "game/level/characters/player/PlayerWalkRayCastState.h"
#include "game/level/characters/player/PlayerWalkState.h"

namespace Game::Level {

void PlayerPauseState::Initialize() {
    if (auto* v = _player->View()) {
        v->SetLayerWeight(CarriedCount());
        v->PlayIdleAnimation();
    }
    _timer->TICK() += {this, &PlayerPauseState::OnTick};
    _timer->ONE_SECOND_TICK() += {this, &PlayerPauseState::OnOneSecondTick};
}

void PlayerPauseState::Dispose() {
    _timer->TICK() -= {this, &PlayerPauseState::OnTick};
    _timer->ONE_SECOND_TICK() -= {this, &PlayerPauseState::OnOneSecondTick};
}

void PlayerPauseState::OnTick() {
    auto* stick = _gameView ? _gameView->Joystick() : nullptr;
    if (!stick) return;
    if (stick->IsTouched)
        _player->SwitchToState(std::make_unique<PlayerWalkState>());
    else if (stick->IsRayCasted)
        _player->SwitchToState(std::make_unique<PlayerWalkRayCastState>());
}

// Buffs keep running down during a pause, just as they do in the idle and item states.
void PlayerPauseState::OnOneSecondTick() {
    _player->BuffSpeedTimerCountDown();
    _player->BuffCarryTimerCountDown();
}

}  // namespace Game::Level
