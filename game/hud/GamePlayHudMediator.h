#pragma once
// Stand-in for the gameplay HUD mediator: shows its view, drives nothing yet.
#include "game/core/ui/Mediator.h"
#include "game/hud/GamePlayHudView.h"

namespace Game::UI {

class GamePlayHudMediator : public Game::Core::UI::Mediator<GamePlayHudView> {
protected:
    void Show() override {}
    void Hide() override {}
};

}  // namespace Game::UI
