#pragma once
// What every room state is given: the room, the level registry and the clock.
#include "game/core/level/GameManager.h"
#include "game/level/places/rooms/RoomController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class RoomStateBase : public RoomState {
protected:
    RoomController* _room = nullptr;
    GameManager* _gameManager = nullptr;
    Game::Core::Timer* _timer = nullptr;

    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }
    int Progress() const { return _gameManager->Model->LoadProgress(); }
    bool AreaBought() const { return _gameManager->IsAreaUnlocked(_room->Model.Area); }

    INJECT_FIELDS(_room, _gameManager, _timer)
};

}  // namespace Game::Level
