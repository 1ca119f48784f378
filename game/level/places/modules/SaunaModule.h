#pragma once
// Stand-in for the level module of the saunas and tea rooms: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/SaunaModuleView.h"

namespace Game::Level {

class SaunaModule : public Module<SaunaModuleView> {
public:
    explicit SaunaModule(SaunaModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    SaunaModuleView* View() const { return _view; }
};

}  // namespace Game::Level
