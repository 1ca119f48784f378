#pragma once
// Stand-in for the level module of the toilets: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/ToiletModuleView.h"

namespace Game::Level {

class ToiletModule : public Module<ToiletModuleView> {
public:
    explicit ToiletModule(ToiletModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    ToiletModuleView* View() const { return _view; }
};

}  // namespace Game::Level
