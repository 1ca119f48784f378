#pragma once
// Base of the player's states: the player, the registry and the clock.
#include "game/core/level/GameManager.h"
#include "game/level/characters/PlayerController.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class PlayerState : public Game::Core::State {
protected:
    PlayerController* _player = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;

    int CarriedCount() const { return static_cast<int>(_gameManager->Model->InventoryTypes.size()); }

    INJECT_FIELDS(_player, _gameManager, _timer)
};

}  // namespace Game::Level
