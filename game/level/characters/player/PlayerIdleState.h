#pragma once
// Standing still: a touch of the stick walks, a tap walks to the tapped point, and every 0.2 s
// the spot under the player (a buy spot, ...) takes over.
#include "game/level/characters/player/PlayerFindEntityState.h"

namespace Game::Level {

class PlayerIdleState : public PlayerFindEntityState {
public:
    void Initialize() override;
    void Dispose() override;

protected:
    void OnHalfSecondTick() override;

private:
    void OnTick();
};

}  // namespace Game::Level
