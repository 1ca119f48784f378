#pragma once
// A room a guest has left: its clean spot is out until the player or a cleaner has cleaned it.
#include "game/level/places/rooms/RoomUpdateState.h"

namespace Game::Level {

class RoomDirtyState : public RoomUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
    ItemController* CleanSpot() { return &_cleanSpot; }

private:
    void OnCleaned(ItemController* spot);
    ItemController _cleanSpot;
};

}  // namespace Game::Level
