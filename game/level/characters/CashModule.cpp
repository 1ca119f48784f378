#include "game/level/characters/CashModule.h"

namespace Game::Level {}  // namespace Game::Level
