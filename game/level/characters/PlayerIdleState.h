#pragma once
// Stand-in for the player's idle state: stands still.
#include "kit/core/states/State.h"

namespace Game::Level {

class PlayerIdleState : public Game::Core::State {
public:
    void Initialize() override {}
    void Dispose() override {}
};

}  // namespace Game::Level
