#pragma once
// Standing on a buy spot (or a bonus, or the VIP's spot): the spot hears of it every frame and
// pays in steps; the player stays until moving or until the place pauses him.
#include "game/level/characters/player/PlayerItemState.h"

namespace Game::Level {

class PlayerOnItemState : public PlayerItemState {
public:
    explicit PlayerOnItemState(ItemController* item) : PlayerItemState(item) {}
    void Initialize() override;

protected:
    void PlayerOnItem() override;
    void OnItemFinished() override {}
};

}  // namespace Game::Level
