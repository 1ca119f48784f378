#pragma once
// Staff the registry lists and tells apart by exact class.
#include "game/level/characters/staff/CleanerController.h"
#include "game/level/places/entities/EntityController.h"

namespace Game::Level {

class LoaderController : public EntityController {};

}  // namespace Game::Level
