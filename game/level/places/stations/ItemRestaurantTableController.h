#pragma once
// A restaurant table: a guest sits, orders one to four dishes, eats once every dish is served and
// pays the fee per dish into the table's own cash.
#include <memory>
#include <string>
#include <vector>

#include "game/level/places/entities/ItemController.h"
#include "game/level/places/stations/ItemRestaurantFoodController.h"
#include "game/level/places/stations/ItemRestaurantTableView.h"
#include "game/level/places/stations/RestaurantTableModel.h"

namespace Game::Level {

class ItemRestaurantTableController : public ItemController {
public:
    ItemRestaurantTableController(Platform::Transform* transform, float radius, ItemType type,
                                  ItemRestaurantTableView* view, std::string id, int area);

    int foodCount = 0;
    std::string ID;
    float StayDuration = 0;
    std::unique_ptr<RestaurantTableModel> tableModel;
    std::vector<std::unique_ptr<ItemRestaurantFoodController>> lstFoodController;

    // No dish is waiting. Hides the spot's own flag, which the table does not use.
    bool IsAvailable() const;
    // Shows the dishes still wanted on the order bubble.
    void DisplayFoodOrderProgress();
    int WaitingCount(ItemType dish) const;

    ItemRestaurantTableView* View() const { return _view.Get(); }
    Platform::Vector3 CustomerPosition() const;
    Platform::Vector3 GetPosition() const override;

private:
    Platform::Handle<ItemRestaurantTableView> _view;
};

}  // namespace Game::Level
