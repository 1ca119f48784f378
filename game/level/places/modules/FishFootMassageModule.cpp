#include "game/level/places/modules/FishFootMassageModule.h"

namespace Game::Level {}  // namespace Game::Level
