#pragma once
// Stand-in for the level module of the restaurant: subscribes nothing yet.
#include "game/core/level/Module.h"
#include "game/level/places/modules/RestaurantModuleView.h"

namespace Game::Level {

class RestaurantModule : public Module<RestaurantModuleView> {
public:
    explicit RestaurantModule(RestaurantModuleView* view) : Module(view) {}
    void Initialize() override {}
    void Dispose() override {}
    RestaurantModuleView* View() const { return _view; }
};

}  // namespace Game::Level
