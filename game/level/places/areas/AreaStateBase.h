#pragma once
// What every area state is given: the area, the level registry, the clock and the game screens'
// root (whose camera shows the area; a level built without one, as in tools and unit fixtures,
// leaves it empty and the camera then comes from the tutorial).
#include "game/core/level/GameManager.h"
#include "game/hud/GameView.h"
#include "game/level/places/areas/AreaController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class AreaStateBase : public AreaState {
protected:
    AreaController* _area = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::UI::GameView* _gameView = nullptr;

    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }

    void InjectFields(Injection::Context& context) override {
        _area = &context.Get<AreaController>();
        _gameManager = &context.Get<GameManager>();
        _timer = &context.Get<Game::Core::Timer>();
        _gameView = context.TryGet<Game::UI::GameView>();
    }
};

}  // namespace Game::Level
