#pragma once
// Base of every place and staff controller listed in the registry's Entities.
#include "game/level/places/entities/EntityModel.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class EntityController {
public:
    virtual ~EntityController() = default;

    EntityModel Model;
    // The configured number of the place (its view's configuration).
    int Number = 0;
    Platform::Vector3 Position{};

    virtual Platform::Vector3 GetPosition() const { return Position; }
};

}  // namespace Game::Level
