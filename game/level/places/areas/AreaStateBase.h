#pragma once
// What every area state is given: the area, the level registry and the clock.
#include "game/core/level/GameManager.h"
#include "game/level/places/areas/AreaController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class AreaStateBase : public AreaState {
protected:
    AreaController* _area = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;

    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }

    INJECT_FIELDS(_area, _gameManager, _timer)
};

}  // namespace Game::Level
