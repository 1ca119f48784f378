#pragma once
// The application's state machine: initialise, load level, play.
#include "core/states/GameState.h"
#include "core/states/StateManager.h"

namespace Game::States {

class GameStateManager : public Game::Core::StateManager<GameState> {};

}  // namespace Game::States
