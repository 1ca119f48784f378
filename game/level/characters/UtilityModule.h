#pragma once
// Stand-in for the level module of the supply logistics: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/characters/UtilityModuleView.h"

namespace Game::Level {

class UtilityModule : public Module<UtilityModuleView> {
public:
    explicit UtilityModule(UtilityModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    UtilityModuleView* View() const { return _view; }
};

}  // namespace Game::Level
