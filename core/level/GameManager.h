#pragma once
// Placeholder of the level registry and event hub: only what start-up and the play state use.
#include <memory>

#include "core/config/GameConfig.h"
#include "core/model/GameModel.h"
#include "core/timer/OneListener.h"

namespace Game::Level {
class PlayerController;
}

namespace Game {

class GameManager {
public:
    explicit GameManager(Game::Config::GameConfig& config);

    Game::Domain::GameModel& Model() { return *_model; }
    Game::Level::PlayerController* Player = nullptr;

    // New progress of the world.
    Game::Core::Event<int> PROGRESS_CHANGED() { return Game::Core::Event<int>(_progressChanged); }
    void FireProgressChanged(int progress) { _progressChanged.Invoke(progress); }

    void Dispose() {}

private:
    Game::Config::GameConfig* _config;
    std::shared_ptr<Game::Domain::GameModel> _model;
    Game::Core::OneListener<int> _progressChanged;
};

}  // namespace Game
