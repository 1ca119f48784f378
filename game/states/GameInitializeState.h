#pragma once
// First state: loads the editor-set configuration, waits for the network and the player data,
// starts the deferred sign-in and moves on to loading the level.
#include "game/states/GameStateManager.h"
#include "kit/core/injection/Context.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace Game::States {

class GameInitializeState : public GameState {
public:
    void Initialize() override;
    // Ends the set-up it started, so that nothing resumes into a state that has gone.
    void Dispose() override { _scope.Cancel(); }

private:
    Platform::Async::Task<void> Run();

    GameStateManager* _gameStateManager = nullptr;
    Injection::Context* _context = nullptr;
    Platform::Async::CancellationScope _scope;

    INJECT_FIELDS(_gameStateManager, _context)
};

}  // namespace Game::States
