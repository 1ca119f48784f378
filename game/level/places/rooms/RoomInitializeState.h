#pragma once
// Chooses the room's first real state from its saved flags and the world's progress.
#include "game/level/places/rooms/RoomStateBase.h"

namespace Game::Level {

class RoomInitializeState : public RoomStateBase {
public:
    void Initialize() override;
    void Dispose() override {}
};

}  // namespace Game::Level
