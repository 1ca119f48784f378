#include "game/level/places/modules/RestaurantModuleView.h"

#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(RestaurantModuleView);

}  // namespace Game::Level
