#pragma once
// The view of the level's restaurant: Init collects the restaurant views, in scene order (the
// module uses the first).
#include <vector>

#include "game/level/places/stations/RestaurantView.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Level {

class RestaurantModuleView : public Platform::MonoBehaviour {
public:
    void Init();
    bool IsInitialized() const { return _initialized; }
    const std::vector<Platform::Handle<RestaurantView>>& RestaurantViews() const { return _restaurantViews; }

private:
    bool _initialized = false;
    std::vector<Platform::Handle<RestaurantView>> _restaurantViews;
};

}  // namespace Game::Level
