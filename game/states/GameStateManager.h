#pragma once
// The application's state machine: initialise, load level, play.
#include <memory>

#include "game/states/GameState.h"
#include "kit/core/states/StateManager.h"
#include "platform/async/CancellationToken.h"

namespace Game::States {

class GameStateManager : public Game::Core::StateManager<GameState> {
public:
    // Each game state switches to the next from its own task, whose scope ends with the switch. The
    // incoming state's start-up and the change handlers run outside that scope, so nothing they start
    // is cancelled the moment it begins; each state binds its own work to a scope of its own.
    template <class S>
    requires std::is_base_of_v<GameState, S>
    void SwitchToState(std::unique_ptr<S> state) {
        Platform::Async::CancellationToken::Use outside(Platform::Async::CancellationToken::None());
        StateManager::SwitchToState(std::move(state));
    }
    template <class S>
    requires std::is_base_of_v<GameState, S>
    void SwitchToState() {
        Platform::Async::CancellationToken::Use outside(Platform::Async::CancellationToken::None());
        StateManager::template SwitchToState<S>();
    }
};

}  // namespace Game::States
