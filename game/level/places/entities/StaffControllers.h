#pragma once
// Staff the registry lists and tells apart by exact class.
#include "game/level/places/entities/EntityController.h"

namespace Game::Level {

class CleanerController : public EntityController {};
class LoaderController : public EntityController {};

}  // namespace Game::Level
