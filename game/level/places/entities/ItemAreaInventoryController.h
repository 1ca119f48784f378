#pragma once
// One unit of a supply that an area asks for before it can be bought: a spot at the area's buy spot
// that takes one carried item of its kind. The area marks a unit still owed with the base class's
// IsAvailable; the spot's own flag of that name (hiding the base one) starts false and is not what
// the area reads.
#include <string>

#include "game/core/data/InventoryType.h"
#include "game/level/places/entities/ItemController.h"

namespace Game::Level {

class ItemAreaInventoryController : public ItemController {
public:
    ItemAreaInventoryController(Platform::Transform* transform, float radius, ItemType type,
                                Game::Config::InventoryType inventoryType)
        : ItemController(transform, radius, type) {
        InventoryType = inventoryType;
    }

    std::string ID;
    bool IsAvailable = false;
};

}  // namespace Game::Level
