#pragma once
// Waits, out of sight, until the room's area is bought and the world's progress reaches its target.
#include "game/level/places/rooms/RoomStateBase.h"

namespace Game::Level {

class RoomHiddenState : public RoomStateBase {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnProgressChanged(int progress);
    void OnAreaPurchased(AreaController* area);
    void OnLevelChanged(int level);
};

}  // namespace Game::Level
