#pragma once
// The player takes a supply from a spot by hand: he only plays his throw. Nothing switches to it
// today (the supply module hands items over itself); it is kept for places that want the gesture.
#include "game/level/characters/player/PlayerItemState.h"

namespace Game::Level {

class PlayerGetInventoryState : public PlayerItemState {
public:
    explicit PlayerGetInventoryState(ItemController* item) : PlayerItemState(item) {}
    // No ticks: the spot is neither searched nor counted down while the gesture plays.
    void Initialize() override;
};

}  // namespace Game::Level
