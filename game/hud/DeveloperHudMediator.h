#pragma once
// Drives the developer panel: fills its sliders from the current world, saves them on release, and
// shows the cheat buttons only on a developer device. Developer builds only.
#ifdef MOORVALE_DEVELOPER_BUILD
#include <string>

#include "game/core/ui/Mediator.h"
#include "game/hud/DeveloperHudView.h"
#include "game/hud/GameView.h"

namespace Game {
class GameManager;
}
namespace Game::Managers {
class HudManager;
}
namespace Game::Level {
class LevelView;
}

namespace Game::UI {

class DeveloperHudMediator : public Game::Core::UI::Mediator<DeveloperHudView> {
public:
    void OnClose();
    void Save();
    void OnAddCash();
    void OnCheatQuest();
    void OnReset();
    void OnClearSyncData();
    void OnLoadGameplay();
    void OnExecuteCheatCode(const std::string& text);

protected:
    void Show() override;
    void Hide() override;

private:
    Game::Managers::HudManager* _hudManager = nullptr;
    Game::GameManager* _gameManager = nullptr;
    GameView* _gameView = nullptr;
    Game::Level::LevelView* _levelView = nullptr;
    bool _isDeveloperDevice = false;
    INJECT_FIELDS(_hudManager, _gameManager, _gameView, _levelView)
};

}  // namespace Game::UI
#endif
