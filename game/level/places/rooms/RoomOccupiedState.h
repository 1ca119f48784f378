#pragma once
// A guest stays in the room. When the guest leaves, the room is used (or, after the VIP, ready at
// once). Requests and sleep come with the guests' own states.
#include "game/level/places/rooms/RoomUpdateState.h"

namespace Game::Level {

class RoomOccupiedState : public RoomUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
    // The guest has gone: the room waits for cleaning, unless the guest was the VIP.
    void GuestLeft(bool wasVip);
};

}  // namespace Game::Level
