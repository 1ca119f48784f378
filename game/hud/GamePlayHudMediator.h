#pragma once
// Drives the in-level resource HUD: binds its view to the level's model, keeps the level's progress
// bounds, and shows the developer button only where developer rights exist.
#include "game/core/ui/Mediator.h"
#include "game/hud/GamePlayHudView.h"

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

class GamePlayHudMediator : public Game::Core::UI::Mediator<GamePlayHudView> {
public:
    void OnHotelsButtonClick();
    void OnDeveloperButtonClick();

protected:
    void Show() override;
    void Hide() override;

private:
    void UpdateMaxProgress(int level);
    void ShowHotelsButton();

    Game::GameManager* _gameManager = nullptr;
    Game::Level::LevelView* _levelView = nullptr;
    Game::Managers::HudManager* _hudManager = nullptr;
    INJECT_FIELDS(_gameManager, _levelView, _hudManager)
};

}  // namespace Game::UI
