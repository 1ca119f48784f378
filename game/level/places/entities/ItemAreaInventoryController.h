#pragma once
// A supply spot of an area: where the player drops the supplies an area asks for before it can be
// bought. The area decides when the spot takes supplies (through the spot's own IsAvailable); this
// class only carries the spot's id and its second flag, which starts cleared.
#include <string>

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
    // Beside the spot's own flag, which the area's requirement logic reads.
    bool IsAvailable = false;
};

}  // namespace Game::Level
