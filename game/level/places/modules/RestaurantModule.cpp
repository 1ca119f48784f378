#include "game/level/places/modules/RestaurantModule.h"

namespace Game::Level {}  // namespace Game::Level
