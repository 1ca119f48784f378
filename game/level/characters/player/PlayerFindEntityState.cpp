/*
 * Gives derived states a common entry and exit: entering subscribes the two timer handlers,
 * refreshes the player's speed and withdraws the gem offer, and leaving unsubscribes them. An
 * override of Initialize or Dispose has to call the base one too.
 */
#include "game/level/characters/player/PlayerFindEntityState.h"

namespace Game::Level {

void PlayerFindEntityState::Initialize() {
    _timer->HALF_SECOND_TICK() += {this, &PlayerFindEntityState::OnHalfSecondTick};
    _timer->ONE_SECOND_TICK() += {this, &PlayerFindEntityState::OnOneSecondTick};
    _player->SetPlayerSpeed();
    if (auto* v = _player->View()) {
        v->ShowUnlockWithGemOption(false, nullptr);
        // The offer belonged to the spot just left, even when its button was already hidden.
        v->buyUpdateItem = nullptr;
    }
}

void PlayerFindEntityState::Dispose() {
    _timer->HALF_SECOND_TICK() -= {this, &PlayerFindEntityState::OnHalfSecondTick};
    _timer->ONE_SECOND_TICK() -= {this, &PlayerFindEntityState::OnOneSecondTick};
}

void PlayerFindEntityState::OnHalfSecondTick() {
    // The search radius is 3 without a config. With no entity in range the sign becomes 0, which
    // clears the previous place's turn.
    auto* entity = _gameManager->FindClosestEntity(_config ? _config->EntityRadius : 3.0f);
    if (auto* camera = _gameView ? _gameView->CameraController() : nullptr)
        camera->SetSign(entity ? entity->CameraAngleSign : 0);
}

void PlayerFindEntityState::OnOneSecondTick() {
    _player->BuffSpeedTimerCountDown();
    _player->BuffCarryTimerCountDown();
}

}  // namespace Game::Level
