#include "game/level/places/modules/ToiletModule.h"

namespace Game::Level {}  // namespace Game::Level
