#include "game/level/places/modules/ReceptionParkingModule.h"

namespace Game::Level {}  // namespace Game::Level
