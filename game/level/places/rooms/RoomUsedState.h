#pragma once
// A room a guest has left: its clean spot is out until the player or a cleaner has cleaned it.
#include "game/level/places/rooms/RoomUpdateState.h"

namespace Game::Level {

class RoomUsedState : public RoomUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
    // Clean at once without anyone cleaning (the VIP takes the room): no cleaning is reported.
    void CleanNow();

private:
    void OnCleaned(ItemController* spot);
};

}  // namespace Game::Level
