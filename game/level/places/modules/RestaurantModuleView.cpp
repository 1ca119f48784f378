/*
 * Init rebuilds the list of restaurant views from scratch, so calling it again replaces the
 * handles instead of doubling them.
 */
#include "game/level/places/modules/RestaurantModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(RestaurantModuleView);

void RestaurantModuleView::Init() {
    _restaurantViews.clear();
    for (auto* v : GetComponentsInChildren<RestaurantView>(false)) _restaurantViews.emplace_back(v);
    _initialized = true;
}

}  // namespace Game::Level
