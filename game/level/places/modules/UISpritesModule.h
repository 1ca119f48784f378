#pragma once
// Stand-in for the level module of the flying progress sprites: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/UISpritesModuleView.h"

namespace Game::Level {

class UISpritesModule : public Module<UISpritesModuleView> {
public:
    explicit UISpritesModule(UISpritesModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    UISpritesModuleView* View() const { return _view; }
};

}  // namespace Game::Level
