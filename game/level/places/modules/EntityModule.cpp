#include "game/level/places/modules/EntityModule.h"

namespace Game::Level {}  // namespace Game::Level
