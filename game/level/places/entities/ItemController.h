#pragma once
// A trigger spot of the level (cash pile, buy spot, supply drop, cleaning spot...): what the registry
// reads of it. The spot's owner keeps Position in step with the spot's transform.
#include "game/level/places/entities/ItemType.h"
#include "platform/engine/Vector.h"

namespace Game::Level {

class ItemController {
public:
    virtual ~ItemController() = default;

    ItemType Type = ItemType::None;
    int Area = 0;
    float Radius = 0;
    Platform::Vector3 Position{};

    virtual Platform::Vector3 GetPosition() const { return Position; }
};

}  // namespace Game::Level
