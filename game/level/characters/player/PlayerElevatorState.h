#pragma once
// Standing on the bought elevator's spot: the world map opens, and the player stays until moving.
#include "game/level/characters/player/PlayerItemState.h"

namespace Game::Level {

class PlayerElevatorState : public PlayerItemState {
public:
    explicit PlayerElevatorState(ItemController* item) : PlayerItemState(item) {}
    void Initialize() override;

protected:
    void PlayerOnItem() override {}
    void OnItemFinished() override {}
};

}  // namespace Game::Level
