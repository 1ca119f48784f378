#pragma once
// Stand-in for the player-state snapshot: remembers whether a session runs.
#include "game/core/level/GameManager.h"
#include "kit/utils/Singleton.h"

namespace Game::Services {

class PlayerStateSnapshotService : public Dask::Utils::Singleton<PlayerStateSnapshotService> {
public:
    void Initialize(Game::GameManager* gameManager) { _gameManager = gameManager; }
    void OnSessionEnd() { _gameManager = nullptr; }
    bool IsRunning() const { return _gameManager != nullptr; }

private:
    Game::GameManager* _gameManager = nullptr;
};

}  // namespace Game::Services
