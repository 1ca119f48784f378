#pragma once
// Stand-in for the level module of the reception and its guest queue: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/ReceptionModuleView.h"

namespace Game::Level {

class ReceptionModule : public Module<ReceptionModuleView> {
public:
    explicit ReceptionModule(ReceptionModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    ReceptionModuleView* View() const { return _view; }
};

}  // namespace Game::Level
