#pragma once
// Placeholder of the save owner: only what start-up calls. Set-up completes at once and the
// deferred sign-in does nothing yet.
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"

namespace Game {
class GameStartBehaviour;
}

namespace Game::Account {

class PlayerDataManager : public Dask::Utils::ManualSingletonMono<PlayerDataManager> {
public:
    void Init(Game::GameStartBehaviour* startBehaviour) { _startBehaviour = startBehaviour; }
    Platform::Async::Task<void> Setup() { return Platform::Async::Task<void>::CompletedTask(); }
    void HandleLoginDeferred() {}

private:
    Game::GameStartBehaviour* _startBehaviour = nullptr;
};

}  // namespace Game::Account
