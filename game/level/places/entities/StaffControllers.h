#pragma once
// Staff the registry lists and tells apart by exact class.
#include "game/level/places/entities/EntityController.h"

namespace Game::Level {

class CleanerController : public EntityController {};
// Loaders and waiters are staff controllers of their own (supplies); the registry only lists them.
class LoaderController;

}  // namespace Game::Level
