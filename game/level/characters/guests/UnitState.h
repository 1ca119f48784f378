#pragma once
// What every guest state is given: the guest, the clock, the configuration and the level registry.
#include <memory>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/level/characters/guests/UnitController.h"
#include "kit/core/states/State.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level::Unit {

class UnitState : public Game::Core::State {
protected:
    UnitController* _unit = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    GameManager* _gameManager = nullptr;

    INJECT_FIELDS(_unit, _timer, _config, _gameManager)
};

}  // namespace Game::Level::Unit
