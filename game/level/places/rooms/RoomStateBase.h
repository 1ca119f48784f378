#pragma once
// What every room state is given: the room, the level registry, the clock and the game screens'
// root (whose camera shows the room; a level built without one, as in tools and unit fixtures,
// leaves it empty and the camera then comes from the tutorial).
#include "game/core/level/GameManager.h"
#include "game/hud/GameView.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class RoomStateBase : public RoomState {
protected:
    RoomController* _room = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::UI::GameView* _gameView = nullptr;

    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }
    int Progress() const { return _gameManager->Model->LoadProgress(); }
    bool AreaBought() const { return _gameManager->IsAreaUnlocked(_room->Model.Area); }

    void InjectFields(Injection::Context& context) override {
        _room = &context.Get<RoomController>();
        _gameManager = &context.Get<GameManager>();
        _timer = &context.Get<Game::Core::Timer>();
        _gameView = context.TryGet<Game::UI::GameView>();
    }
};

}  // namespace Game::Level
