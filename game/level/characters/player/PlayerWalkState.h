#pragma once
// Walking with the stick (or the keys): the player turns toward the stick's direction, seen from
// the camera, and walks forward, slower the further it still has to turn.
#include "game/level/characters/player/PlayerFindEntityState.h"

namespace Game::Level {

class PlayerWalkState : public PlayerFindEntityState {
public:
    void Initialize() override;
    void Dispose() override;
    // One frame of the walk with the given stick and frame time (tests, tools).
    void Step(float h, float v, float dt);

private:
    void OnTick();
    float _walkSpeed = 0;
    float _rotateSpeed = 0;
};

}  // namespace Game::Level
