#pragma once
// The player checks a guest in at a desk spot: the spot's time counts down while he stands there.
#include "game/level/characters/player/PlayerItemState.h"

namespace Game::Level {

class PlayerReceptionState : public PlayerItemState {
public:
    using PlayerItemState::PlayerItemState;
    void Initialize() override;

protected:
    void OnItemFinished() override;
};

}  // namespace Game::Level
