#include "game/level/places/modules/SaunaModule.h"

namespace Game::Level {}  // namespace Game::Level
