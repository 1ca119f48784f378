#pragma once
// Stand-in for the level module of the level's places and staff: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/EntityModuleView.h"

namespace Game::Level {

class EntityModule : public Module<EntityModuleView> {
public:
    explicit EntityModule(EntityModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    EntityModuleView* View() const { return _view; }
};

}  // namespace Game::Level
