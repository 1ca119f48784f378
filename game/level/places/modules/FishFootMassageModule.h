#pragma once
// Stand-in for the level module of the fish foot massage: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/FishFootMassageModuleView.h"

namespace Game::Level {

class FishFootMassageModule : public Module<FishFootMassageModuleView> {
public:
    explicit FishFootMassageModule(FishFootMassageModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    FishFootMassageModuleView* View() const { return _view; }
};

}  // namespace Game::Level
