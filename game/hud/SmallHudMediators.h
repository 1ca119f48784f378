#pragma once
// The mediators of the small HUDs (see SmallHudViews.h). Each is made anew when opened, so it adds
// its handlers in Show and takes them away in Hide.
#include "game/core/ui/Mediator.h"
#include "game/hud/SmallHudViews.h"

namespace Game {
class GameManager;
}
namespace Game::Managers {
class HudManager;
}

namespace Game::UI {

class LevelUpHudMediator : public Game::Core::UI::Mediator<LevelUpHudView> {
public:
    static constexpr int kCloseReward = 500;
    void OnClose();
    // Nothing sets the reward: the close grants its fixed cash.
    void SetReward(int) {}

protected:
    void Show() override;
    void Hide() override;

private:
    Game::GameManager* _gameManager = nullptr;
    INJECT_FIELDS(_gameManager)
};

class NotEnoughCashHudMediator : public Game::Core::UI::Mediator<NotEnoughCashHudView> {
protected:
    void Show() override;
    void Hide() override;

private:
    void Close() { InternalHide(); }
    Game::Managers::HudManager* _hudManager = nullptr;
    INJECT_FIELDS(_hudManager)
};

class SettingsHudMediator : public Game::Core::UI::Mediator<SettingsHudView> {
public:
    void OnClose();

protected:
    void Show() override;
    void Hide() override;

private:
    Game::Managers::HudManager* _hudManager = nullptr;
    INJECT_FIELDS(_hudManager)
};

class SplashScreenHudMediator : public Game::Core::UI::Mediator<SplashScreenHudView> {
protected:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI
