#include "game/level/places/rooms/RoomAvailableState.h"

namespace Game::Level {

void RoomAvailableState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsAvailable = true;
}

void RoomAvailableState::Dispose() {
    _room->IsAvailable = false;
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
