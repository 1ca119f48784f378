/*
 * Holds one spot for as long as the player works on it: Initialize takes it out of the registry,
 * each frame reduces its Duration, and Dispose puts it back. Derived states change the steps
 * through the virtual methods. Those built with a list leave the single item null, so the base
 * steps skip it.
 */
#include "game/level/characters/player/PlayerItemState.h"

#include "game/level/characters/player/PlayerIdleState.h"
#include "game/level/characters/player/PlayerWalkRayCastState.h"
#include "game/level/characters/player/PlayerWalkState.h"

namespace Game::Level {

void PlayerItemState::Initialize() {
    if (_item) _gameManager->RemoveItem(_item);
    _timer->TICK() += {this, &PlayerItemState::OnTick};
    _timer->ONE_SECOND_TICK() += {this, &PlayerItemState::OnOneSecondTick};
}

void PlayerItemState::Dispose() {
    PutItemBack();
    _timer->TICK() -= {this, &PlayerItemState::OnTick};
    _timer->ONE_SECOND_TICK() -= {this, &PlayerItemState::OnOneSecondTick};
}

void PlayerItemState::OnTick() {
    auto* stick = _gameView ? _gameView->Joystick() : nullptr;
    PlayerController* player = _player;
    if (stick && stick->IsTouched)
        player->SwitchToState(std::make_unique<PlayerWalkState>());
    else if (stick && stick->IsRayCasted)
        player->SwitchToState(std::make_unique<PlayerWalkRayCastState>());
    // The spot still gets this frame, whether or not the player just left it.
    PlayerOnItem();
}

void PlayerItemState::OnOneSecondTick() {
    _player->BuffSpeedTimerCountDown();
    _player->BuffCarryTimerCountDown();
}

void PlayerItemState::PutItemBack() {
    if (_item) _gameManager->AddItem(_item);
}

void PlayerItemState::PlayerOnItem() {
    if (!_item) return;
    auto& model = _item->Model();
    model.Duration -= static_cast<float>(_timer->DeltaTime());
    model.SetChanged();
    // With 0.03 left and frames of 0.02, the first frame leaves 0.01 and the second goes to -0.01
    // and finishes the work.
    if (model.Duration <= 0) OnItemFinished();
}

void PlayerItemState::OnItemFinished() {
    // Fired before the switch, so listeners hear of it while the spot is still out of the
    // registry.
    _item->FireItemFinished();
    _player->SwitchToState(std::make_unique<PlayerIdleState>());
}

}  // namespace Game::Level
