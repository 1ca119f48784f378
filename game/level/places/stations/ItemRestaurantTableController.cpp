/*
 * Ties a restaurant table to the dishes it can order: a dish's flag is true while it is awaited,
 * and the table works out its own availability and its counts from those flags on each call.
 * Nothing is cached, so the displayed numbers have to be refreshed after a flag changes.
 */
#include "game/level/places/stations/ItemRestaurantTableController.h"

namespace Game::Level {

ItemRestaurantFoodController::ItemRestaurantFoodController(Platform::Transform* transform, float radius,
                                                           ItemType type, std::string id,
                                                           ItemRestaurantTableController* table)
    : ItemController(transform, radius, type), ID(std::move(id)), TableController(table) {
    // Nothing is ordered yet, so a new dish does not hold its table.
    IsAvailable = false;
}

Platform::Vector3 ItemRestaurantFoodController::GetPosition() const {
    return TableController ? TableController->GetPosition() : ItemController::GetPosition();
}

ItemRestaurantTableController::ItemRestaurantTableController(Platform::Transform* transform, float radius,
                                                             ItemType type, ItemRestaurantTableView* view,
                                                             std::string id, int area)
    : ItemController(transform, radius, type), ID(std::move(id)), _view(view) {
    BindView(view);
    Area = area;
}

// The opposite sense of a dish's flag: one awaited dish makes the table unavailable, and a table
// without dishes is available.
bool ItemRestaurantTableController::IsAvailable() const {
    for (auto& food : lstFoodController)
        if (food->ItemController::IsAvailable) return false;
    return true;
}

int ItemRestaurantTableController::WaitingCount(ItemType dish) const {
    int n = 0;
    // With two ramen and one sushi awaited, asking for ramen gives 2; dishes already served add 0.
    for (auto& food : lstFoodController) n += food->ItemController::IsAvailable && food->Type == dish ? 1 : 0;
    return n;
}

void ItemRestaurantTableController::DisplayFoodOrderProgress() {
    if (auto* v = View())
        v->SetText(WaitingCount(ItemType::DropInventoryRamen), WaitingCount(ItemType::DropInventorySushi));
}

Platform::Vector3 ItemRestaurantTableController::CustomerPosition() const {
    // Guests walk on the floor, whatever the height of the view's point.
    Platform::Vector3 p = View() ? View()->CustomerPosition() : GetPosition();
    p.y = 0;
    return p;
}

Platform::Vector3 ItemRestaurantTableController::GetPosition() const {
    if (auto* v = View()) return v->transform()->position();
    return ItemController::GetPosition();
}

}  // namespace Game::Level
