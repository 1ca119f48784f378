#pragma once
// A clean, bought room waiting for a guest (and open to upgrades).
#include "game/level/places/rooms/RoomUpdateState.h"

namespace Game::Level {

class RoomAvailableState : public RoomUpdateState {
public:
    void Initialize() override;
    void Dispose() override;
    void UpdateRoomVisual(int visualIndex) override;
};

}  // namespace Game::Level
