#pragma once
// Walking to a tapped point along the planned path; a new tap changes the destination, the stick
// takes over at once.
#include "game/level/characters/player/PlayerFindEntityState.h"

namespace Game::Level {

class PlayerWalkRayCastState : public PlayerFindEntityState {
public:
    void Initialize() override;
    void Dispose() override;
    Platform::Vector3 Destination() const { return _destination; }

private:
    void OnTick();
    Platform::Vector3 _destination{};
};

}  // namespace Game::Level
