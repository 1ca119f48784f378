#pragma once
// Second state: loads the saved state of the meta features, the progress model, the current
// world's scene and its layout, then hands over to play.
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/ui/HudManager.h"
#include "game/states/GameStateManager.h"
#include "kit/core/injection/Context.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SceneManager.h"

namespace Game::States {

class GameLoadLevelState : public GameState {
public:
    void Initialize() override;
    void Dispose() override;

    // Worlds are the build's scenes after the boot scene: 1 .. sceneCount - 1.
    static int ClampWorld(int hotel, int sceneCount);
    static std::string SceneNameOf(int hotel) { return "Moorvale" + std::to_string(hotel); }
    int Hotel() const { return _hotel; }

protected:
    virtual Platform::Async::Task<void> OnSceneLoaded(Platform::Scene scene, Platform::LoadSceneMode mode);
    virtual void OnChangeSceneComplete();

private:
    GameStateManager* _gameStateManager = nullptr;
    Game::Config::GameConfig* _config = nullptr;
    Injection::Context* _context = nullptr;
    Game::Managers::HudManager* _hudManager = nullptr;
    std::vector<Platform::Handle<Platform::GameObject>> _sceneRootObjects;
    int _hotel = 0;
    int _sceneLoadedId = 0;
    Platform::Async::CancellationScope _scope;

    INJECT_FIELDS(_gameStateManager, _config, _context, _hudManager)
};

}  // namespace Game::States
