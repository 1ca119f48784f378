#pragma once
// The progress module: every progress grant adds to the world's hotel progress, and when the
// progress reaches the current level's budget the level rises by one, and a second later the
// level-up popup opens once the camera is back on the player. Each grant sends one icon per point
// flying from the place to the HUD's progress icon.
#include <string>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/level/Module.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/UISpritesModuleView.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/Handle.h"

namespace Game::UI {
class GameView;
class UIGameView;
}  // namespace Game::UI

namespace Game::Level {

class CameraController;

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
    // Waits (each frame) until the camera follows the player again, then 1 s, then opens the
    // level-up popup for the level.
    void WaitShowLevelUpPopup(int level);
    // A level-up waiting for its popup.
    int PendingLevelUpPopup() const { return _pendingPopupLevel; }

protected:
    void InjectFields(Injection::Context& context) override;

private:
    void OnTick();
    void OnAllFinished(int displayed);
    Game::Level::CameraController* Camera() const;
    Game::UI::UIGameView* GameScreen() const;
    void PublishSummary() const;

    GameManager* _gameManager = nullptr;
    LevelView* _levelView = nullptr;
    Game::Core::Timer* _timer = nullptr;
    Game::UI::GameView* _gameView = nullptr;
    // The game screen, whose guided buttons open with progress and level; none without a HUD.
    Platform::Handle<Game::UI::UIGameView> _uiGameView;
    const Game::Config::GameConfig* _config = nullptr;
    int _pendingPopupLevel = 0;
    float _popupWait = 0;
    bool _waitingForCamera = false;
    bool _disposed = false;
};

}  // namespace Game::Level
