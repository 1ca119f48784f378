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
    _room->SetItemsWater(false);
    _room->ShowItemsLook(false);
}

void RoomAvailableState::UpdateRoomVisual(int visualIndex) {
    RoomUpdateState::UpdateRoomVisual(visualIndex);
    _room->ShowItemsLook(false);
}

void RoomAvailableState::Dispose() {
    _room->IsAvailable = false;
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
