#pragma once
// One dish a table can order (two sushi, two ramen per table). IsAvailable is true while the dish is
// ordered and not yet served; InventoryType is what must be brought.
#include <string>

#include "game/level/places/entities/ItemController.h"

namespace Game::Level {

class ItemRestaurantTableController;

class ItemRestaurantFoodController : public ItemController {
public:
    ItemRestaurantFoodController(Platform::Transform* transform, float radius, ItemType type, std::string id,
                                 ItemRestaurantTableController* table);
    std::string ID;
    ItemRestaurantTableController* TableController = nullptr;
    Platform::Vector3 GetPosition() const override;
};

}  // namespace Game::Level
