#include "game/level/characters/PlayerIdleState.h"

namespace Game::Level {}  // namespace Game::Level
