/*
 * Looks up the guest's room once at the start, walks the guest to it and, on arrival, switches the
 * guest's state before telling the room.
 */
#include "game/level/characters/guests/UnitWalkToRoomState.h"

#include "game/level/characters/guests/UnitInRoomState.h"
#include "game/level/characters/guests/UnitWalkToRequestState.h"
#include "game/level/places/rooms/RoomOccupiedState.h"
#include "kit/core/Log.h"

namespace Game::Level::Unit {

void UnitWalkToRoomState::Initialize() {
    auto& map = _gameManager->CustomerRoomMap();
    auto it = map.find(_unit);
    _room = it == map.end() ? nullptr : it->second;
    // The constructor passes an empty target, so the real one must be set before the base
    // Initialize runs.
    if (_room) _endPosition = _room->CustomerPosition();
    UnitWalkState::Initialize();
    _unit->FireUnitRemoveFromLine();
    if (!_room) Game::Log::Error("[UnitWalkToRoomState] The guest has no room; it walks nowhere");
}

void UnitWalkToRoomState::OnReachDistance() {
    if (!_room) return;
    RoomController* room = _room;
    if (_unit->haveRequest)
        _unit->SwitchToState(std::make_unique<UnitWalkToRequestState>(room->CustomerPosition(),
                                                                      room->ItemRequestController()));
    else
        _unit->SwitchToState(std::make_unique<UnitInRoomState>());
    // Uses the local copy because the switch has already replaced this state.
    room->GuestArrived();
}

}  // namespace Game::Level::Unit
