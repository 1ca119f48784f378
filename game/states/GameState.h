#pragma once
// Base of the application's three top-level states.
#include "kit/core/states/State.h"

namespace Game::States {

class GameState : public Game::Core::State {};

}  // namespace Game::States
