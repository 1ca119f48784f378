#pragma once
// The application's state machine: initialise, load level, play.
#include "game/states/GameState.h"
#include "kit/core/states/StateManager.h"

namespace Game::States {

class GameStateManager : public Game::Core::StateManager<GameState> {};

}  // namespace Game::States
