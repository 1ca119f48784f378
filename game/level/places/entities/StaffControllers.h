#pragma once
// Staff the registry lists and tells apart by exact class.
#include "game/level/characters/staff/CleanerController.h"
#include "game/level/places/entities/EntityController.h"

namespace Game::Level {

// Loaders and waiters are staff controllers of their own (supplies); the registry only lists them.
class LoaderController;

}  // namespace Game::Level
