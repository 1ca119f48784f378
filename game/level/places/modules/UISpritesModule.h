#pragma once
// The progress module: every progress grant adds to the world's hotel progress, and when the
// progress reaches the current level's budget the level rises by one, and a second later the
// level-up popup opens. The icon flight to the HUD belongs to the HUD screens.
#include <string>

#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/UISpritesModuleView.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class UISpritesModule : public Module<UISpritesModuleView> {
public:
    explicit UISpritesModule(UISpritesModuleView* view) : Module(view) {}
    ~UISpritesModule() override;
    void Initialize() override;
    void Dispose() override;
    UISpritesModuleView* View() const { return _view; }

    void AddGameProgress(Platform::Vector3 position, int delta, ProgressActionType type, std::string entity);
    void AddProgress(int amount, ProgressActionType type, const std::string& entity);
    void CheckIfReachNewLvl(int progress);
    // A level-up waiting for its popup (shown 1 s after the camera is back on the player).
    int PendingLevelUpPopup() const { return _pendingPopupLevel; }

private:
    void OnTick();
    void PublishSummary() const;

    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    Game::Core::Timer* _timer = nullptr;
    int _pendingPopupLevel = 0;
    float _popupWait = 0;
    bool _disposed = false;

    INJECT_FIELDS(_gameManager, _levelView, _timer)
};

}  // namespace Game::Level
