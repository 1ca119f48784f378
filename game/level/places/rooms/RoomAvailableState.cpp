#include "game/level/places/rooms/RoomAvailableState.h"

namespace Game::Level {

void RoomAvailableState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsAvailable = true;
    _room->PlayerCleanCount(0);
    if (auto* view = _room->View()) {
        view->SetDarkLight(false);
        view->SetCleaningSign(false);
    }
}

void RoomAvailableState::Dispose() {
    _room->IsAvailable = false;
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
