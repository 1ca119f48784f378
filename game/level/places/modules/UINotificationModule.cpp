#include "game/level/places/modules/UINotificationModule.h"

namespace Game::Level {}  // namespace Game::Level
