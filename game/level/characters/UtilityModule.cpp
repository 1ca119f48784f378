#include "game/level/characters/UtilityModule.h"

namespace Game::Level {}  // namespace Game::Level
