#include "game/level/places/rooms/RoomOccupiedState.h"

#include "game/level/places/rooms/RoomAvailableState.h"
#include "game/level/places/rooms/RoomUsedState.h"

namespace Game::Level {

void RoomOccupiedState::Initialize() {
    RoomUpdateState::Initialize();
    _room->IsAvailable = false;
}

void RoomOccupiedState::GuestLeft(bool wasVip) {
    if (wasVip)
        _room->SwitchToState(std::make_unique<RoomAvailableState>());
    else
        _room->SwitchToState(std::make_unique<RoomUsedState>());
}

void RoomOccupiedState::Dispose() {
    RoomUpdateState::Dispose();
}

}  // namespace Game::Level
