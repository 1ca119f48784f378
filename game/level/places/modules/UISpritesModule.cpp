#include "game/level/places/modules/UISpritesModule.h"

namespace Game::Level {}  // namespace Game::Level
