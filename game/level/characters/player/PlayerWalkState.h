#pragma once
// Walking with the stick (or the keys): the player turns toward the stick's direction, seen from
// the camera, and walks forward, slower the further it still has to turn.
#include "game/level/characters/player/PlayerFindEntityState.h"
#include "platform/engine/Vector.h"

namespace Platform {
class NavGrid;
}

namespace Game::Level {

class PlayerWalkState : public PlayerFindEntityState {
public:
    void Initialize() override;
    void Dispose() override;
    // One frame of the walk with the given stick and frame time (tests, tools).
    void Step(float h, float v, float dt);
    // Where a step from `from` toward `to` ends on the grid: a blocked step slides along the
    // wall on the free axis, and a walk caught inside a wall may only lead out of it.
    static Platform::Vector3 StayOnGround(const Platform::NavGrid& grid, Platform::Vector3 from,
                                          Platform::Vector3 to);

private:
    void OnTick();
    float _walkSpeed = 0;
    float _rotateSpeed = 0;
};

}  // namespace Game::Level
