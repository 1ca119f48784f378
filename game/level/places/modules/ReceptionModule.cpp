#include "game/level/places/modules/ReceptionModule.h"

namespace Game::Level {}  // namespace Game::Level
