#pragma once
// The player wakes a sleeping guest: the sleep spot's time counts down while he stands there.
#include "game/level/characters/player/PlayerItemState.h"

namespace Game::Level {

class PlayerWakeUnitUpState : public PlayerItemState {
public:
    using PlayerItemState::PlayerItemState;
    void Initialize() override;
    void Dispose() override;

protected:
    void PlayerOnItem() override;
    void OnItemFinished() override;
    void OnTickOnly();
};

}  // namespace Game::Level
