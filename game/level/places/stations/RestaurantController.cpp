/*
 * Builds the restaurant's tables, dishes and cash spots from saved data, then runs the meal cycle
 * in its purchased state. A queued guest is sent to a free table, the order signal turns some
 * dishes into jobs, the last delivery tells the table that all food has come, and the guest's
 * leaving pays the fee and frees the table for the next in line. The flags in the table map are
 * the shared record of which tables can seat a guest. Subscriptions follow the same cycle, added
 * when a table or dish begins waiting for an event and removed once it fires.
 */
#include "game/level/places/stations/RestaurantController.h"

#include <algorithm>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/level/characters/guests/UnitWalkToRestaurantState.h"
#include "game/level/places/cash/CashPileController.h"
#include "game/level/places/entities/PlaceCamera.h"

namespace Game::Level {

namespace {
// Runs before the base class is constructed, because StationController takes the finished model. A
// saved level below 0 is raised to 0, so -1 starts as 0.
std::unique_ptr<EntityModel> MakeModel(const Game::Config::RestaurantConfig& config,
                                       Injection::Context& parent) {
    auto& saved = *parent.Get<GameManager>().Model;
    const std::string id = StationId(saved.Hotel, Orl::EntityType::Restaurant, config.Number);
    auto model = std::make_unique<RestaurantModel>(id, std::max(0, saved.LoadPlaceLvl(id)),
                                                   Orl::EntityType::Restaurant, config,
                                                   saved.LoadPlaceVisualIndex(id));
    model->IsPurchased = saved.LoadPlaceIsPurchased(id);
    model->Cash = saved.LoadPlaceCash(id);
    return model;
}

// The order matters: the constructor gives dishes 0 and 1 the sushi inventory type and 2 and 3 the
// ramen one, which has to agree with the kinds here.
constexpr ItemType kDishTypes[4] = {ItemType::DropInventorySushi, ItemType::DropInventorySushi,
                                    ItemType::DropInventoryRamen, ItemType::DropInventoryRamen};
}  // namespace

RestaurantController::RestaurantController(RestaurantView* view, const Game::Config::RestaurantConfig& config,
                                           Injection::Context& parent, int tablesWithoutView)
    : StationController(MakeModel(config, parent), view, parent), _view(view) {
    // The cast holds because MakeModel builds nothing but a RestaurantModel.
    _model = static_cast<RestaurantModel*>(&Model);
    Number = config.Number;
    auto& saved = *_gameManager->Model;
    auto* gameConfig = parent.TryGet<Game::Config::GameConfig>();
    const float radius = gameConfig ? gameConfig->RestaurantItemRadius : 0.5f;
    auto addTable = [&](ItemRestaurantTableView* tableView, ItemType type, int index) {
        // This id is also the key for the table's saved cash, so a changed type or index makes the
        // table load another entry. Dishes append their own number: a table id ending in "Sauna1"
        // gives dishes ending in "Sauna10" to "Sauna13".
        const std::string tableId = Model.ID + ItemTypeName(type) + std::to_string(index);
        auto table = std::make_unique<ItemRestaurantTableController>(
            tableView ? tableView->transform() : nullptr, radius, type, tableView, tableId, Model.Area);
        table->EntityType = Orl::EntityType::Restaurant;
        table->Owner = &Model;
        table->StayDuration = _model->StayDuration;
        // Tables without a view stand 2 units apart along x, so index 3 is at x = 6.
        if (!tableView) table->Position = Platform::Vector3{static_cast<float>(index) * 2, 0, 0};
        table->tableModel = std::make_unique<RestaurantTableModel>(
            tableId, Model.Lvl, Orl::EntityType::Restaurant, config, _model->VisualIndex);
        table->tableModel->IsPurchased = Model.IsPurchased;
        table->tableModel->Cash = saved.LoadPlaceCash(tableId);
        for (int d = 0; d < 4; ++d) {
            auto dish = std::make_unique<ItemRestaurantFoodController>(
                tableView ? tableView->transform() : nullptr, radius, kDishTypes[d],
                tableId + std::to_string(d), table.get());
            dish->InventoryType =
                d < 2 ? Game::Config::InventoryType::Sushi : Game::Config::InventoryType::Ramen;
            dish->Area = Model.Area;
            dish->EntityType = Orl::EntityType::Restaurant;
            dish->Owner = &Model;
            table->lstFoodController.push_back(std::move(dish));
        }
        table->DisplayFoodOrderProgress();
        // The map holds a plain pointer while _tables owns the table. Moving the unique_ptr on the
        // next line does not move the table itself, so the pointer stays valid.
        _tablesMap.emplace_back(table.get(), true);
        _tables.push_back(std::move(table));
    };
    if (view) {
        int j = 0;
        // The index grows only for handles that resolve, so an empty one leaves no gap but shifts
        // the ids of the tables after it.
        for (auto& h : view->Items())
            if (auto* tableView = h.Get()) addTable(tableView, tableView->Type(), j++);
    } else {
        for (int j = 0; j < tablesWithoutView; ++j) addTable(nullptr, ItemType::Sauna, j);
    }
    const float cashRadius = gameConfig ? gameConfig->CashPileRadius : 1.0f;
    if (view)
        for (auto& h : view->ItemCashPileView()) {
            // A spot is added even when the handle is empty, which keeps the spot indexes equal to
            // those in the view's list.
            auto* cashView = h.Get();
            auto spot = std::make_unique<ItemController>(cashView ? cashView->transform() : nullptr,
                                                         cashRadius, ItemType::CashPile);
            spot->Area = Model.Area;
            _itemCashPiles.push_back(std::move(spot));
        }
    MakeSpots(gameConfig ? gameConfig->BuyUpdateRadius : 1.0f, cashRadius,
              view && !view->ItemCashPileView().empty() ? view->ItemCashPileView()[0].Get() : nullptr);
    MakeLine(view ? view->Line() : nullptr);
    InstallSelf(this);
}

ItemRestaurantTableController* RestaurantController::GetAvailableTable() const {
    // Reads the map flag rather than the table's own IsAvailable, which is already true while a
    // served guest is still eating.
    for (auto& [table, flag] : _tablesMap)
        if (flag) return table;
    return nullptr;
}

void RestaurantController::TakeTable(ItemRestaurantTableController* table) {
    for (auto& [t, flag] : _tablesMap)
        if (t == table) flag = false;
}

void RestaurantController::Initialize() {
    SwitchToState(std::make_unique<RestaurantInitializeState>());
}

std::string RestaurantController::UnlockEntityText() const {
    return "restaurant_" + std::to_string(Number) + "_area_" + std::to_string(Model.Area);
}

void RestaurantController::SwitchToPurchasedState() {
    // Each table model carries its own copy of the purchase flag, taken at construction, so buying
    // the restaurant has to update them all before the new state starts.
    for (auto& t : _tables) t->tableModel->IsPurchased = true;
    SwitchToState(std::make_unique<RestaurantPurchasedState>());
}

void RestaurantController::ShowOnUnlock(bool, Platform::Transform*, const Game::UI::GameView* from) {
    PlaceCamera::Show(Transform(), 0, false, from);
    PlaceCamera::ZoomIn(true, -10.0f, from);
    PlaceCamera::Leave(PlaceView(), from);
}

void RestaurantController::OnUnlocked() {
    if (auto* v = View()) v->PlayToiletSparkle();
}

// ---- bought ----

void RestaurantPurchasedState::Initialize() {
    if (auto* v = _station->PlaceView()) v->HideWallsHiddenState();
    _station->ShowMeshes(true);
    _station->ShowHud(false);
    for (auto& [table, flag] : Owner().TablesMap())
        if (flag) SetTableAvailable(table);
    // The event reports only later changes, so the current level is applied by hand first.
    OnLvlChanged(WorldLvl());
    _gameManager->LEVEL_CHANGED() += {this, &RestaurantPurchasedState::OnLvlChanged};
}

void RestaurantPurchasedState::Dispose() {
    _gameManager->LEVEL_CHANGED() -= {this, &RestaurantPurchasedState::OnLvlChanged};
    // Tables and dishes outlive this state: none of them may call back into it once it is gone.
    for (auto& [table, flag] : Owner().TablesMap()) {
        // Handlers are removed from every table and dish, whatever stage its meal has reached,
        // because which ones are subscribed at this moment varies from table to table.
        table->UNIT_START_ORDER_FOOD() -= {this, &RestaurantPurchasedState::OnUnitStartOrderFood};
        table->UNIT_LEFT_RESTAURANT() -= {this, &RestaurantPurchasedState::OnUnitLeftRestaurant};
        for (auto& dish : table->lstFoodController) {
            dish->ITEM_FINISHED() -= {this, &RestaurantPurchasedState::OnFoodDelivered};
            dish->PLAYER_DO_QUEST() -= {this, &RestaurantPurchasedState::OnFoodDeliveredByPlayer};
        }
    }
}

void RestaurantPurchasedState::OnLvlChanged(int level) {
    _station->UpdateWalls(true, level);
}

void RestaurantPurchasedState::SetTableAvailable(ItemRestaurantTableController* table) {
    if (auto* v = table->View()) v->HideAllDishOnTable();
    // Removing before adding keeps a table that is made available twice from calling the handler
    // twice per event.
    table->UNIT_START_ORDER_FOOD() -= {this, &RestaurantPurchasedState::OnUnitStartOrderFood};
    table->UNIT_START_ORDER_FOOD() += {this, &RestaurantPurchasedState::OnUnitStartOrderFood};
    table->UNIT_LEFT_RESTAURANT() -= {this, &RestaurantPurchasedState::OnUnitLeftRestaurant};
    table->UNIT_LEFT_RESTAURANT() += {this, &RestaurantPurchasedState::OnUnitLeftRestaurant};
}

// Turns a dish into a job that the player or a waiter can finish. IsAvailable here means the dish
// is still wanted, and foodCount is what the fee is later worked out from, so a dish must pass
// through here once per order.
void RestaurantPurchasedState::OrderDish(ItemRestaurantFoodController* dish) {
    dish->IsAvailable = true;
    dish->Model().Duration = _config->ToiletPaperFlyTime;
    dish->Model().SetChanged();
    _gameManager->AddItem(dish);
    dish->ITEM_FINISHED() += {this, &RestaurantPurchasedState::OnFoodDelivered};
    dish->PLAYER_DO_QUEST() += {this, &RestaurantPurchasedState::OnFoodDeliveredByPlayer};
    dish->TableController->foodCount += 1;
}

void RestaurantPurchasedState::OnUnitStartOrderFood(ItemController* spot) {
    auto* table = static_cast<ItemRestaurantTableController*>(spot);
    // One order per visit: the handler stays off until SetTableAvailable puts it back.
    table->UNIT_START_ORDER_FOOD() -= {this, &RestaurantPurchasedState::OnUnitStartOrderFood};
    bool any = false;
    for (auto& dish : table->lstFoodController) {
        const bool ordered = _gameManager->RandomRange(0, 2) == 0;
        // Cleared for each dish before the choice takes effect, so one that is not ordered cannot
        // count as waiting.
        dish->IsAvailable = false;
        if (ordered) {
            OrderDish(dish.get());
            any = true;
        }
    }
    // A guest never leaves the order empty. If no dish was picked, the view's defaultDish is used:
    // 2 gives the first ramen, while -1 or 7 falls outside the four dishes and gives dish 0.
    if (!any) {
        const int index = table->View() ? table->View()->defaultDish : 0;
        if (index >= 0 && index < static_cast<int>(table->lstFoodController.size()))
            OrderDish(table->lstFoodController[index].get());
        else
            OrderDish(table->lstFoodController[0].get());
    }
    table->DisplayFoodOrderProgress();
    // With a dish now waiting the table is not available, so its flag goes false and stays so
    // until the guest leaves.
    const bool available = table->IsAvailable();
    for (auto& [t, flag] : Owner().TablesMap())
        if (t == table) flag = available;
    if (available) SetTableAvailable(table);
}

void RestaurantPurchasedState::Delivered(ItemRestaurantFoodController* dish, bool byPlayer) {
    // Both handlers go first, so a dish that has been handed in by one route cannot be counted
    // again by the other.
    dish->ITEM_FINISHED() -= {this, &RestaurantPurchasedState::OnFoodDelivered};
    dish->PLAYER_DO_QUEST() -= {this, &RestaurantPurchasedState::OnFoodDeliveredByPlayer};
    dish->IsAvailable = false;
    // A served dish is no longer a job, whoever brought it.
    _gameManager->RemoveItem(dish);
    auto* table = dish->TableController;
    table->DisplayFoodOrderProgress();
    // While another dish is still wanted, only the bubble changes. What follows runs once per
    // order, on the last delivery: that dish decides what is shown on the table, and the player is
    // credited only when bringing that one.
    if (!table->IsAvailable()) return;
    if (auto* v = table->View()) v->SetDishOnTable(dish->Type);
    if (byPlayer) _gameManager->FirePlayerServeRestaurantGuest();
    table->FireAllFoodDelivered();
}

void RestaurantPurchasedState::OnFoodDelivered(ItemController* spot) {
    Delivered(static_cast<ItemRestaurantFoodController*>(spot), false);
}

void RestaurantPurchasedState::OnFoodDeliveredByPlayer(ItemController* spot) {
    Delivered(static_cast<ItemRestaurantFoodController*>(spot), true);
}

void RestaurantPurchasedState::OnUnitLeftRestaurant(ItemController* spot) {
    auto* table = static_cast<ItemRestaurantTableController*>(spot);
    table->UNIT_LEFT_RESTAURANT() -= {this, &RestaurantPurchasedState::OnUnitLeftRestaurant};
    auto& model = *table->tableModel;
    model.SpawnPosition = table->GetPosition();
    // Three dishes at a StayFee of 10 pay 30 into this table's own model. The count is widened to
    // 64 bits before multiplying so that the product cannot overflow an int.
    _station->PayFee(model, static_cast<int64_t>(table->foodCount) * Owner().Restaurant()->StayFee);
    // Reset only after the fee is paid; otherwise the next guest would also be charged for these
    // dishes.
    table->foodCount = 0;
    const bool available = table->IsAvailable();
    for (auto& [t, flag] : Owner().TablesMap())
        if (t == table) flag = available;
    if (available) SetTableAvailable(table);
    // Comes after the flag update, so the table just freed can go to the guest at the head of the
    // queue.
    CheckIfCustomerCanGoInRestaurant();
}

void RestaurantPurchasedState::CheckIfCustomerCanGoInRestaurant() {
    auto& restaurant = Owner();
    Unit::UnitController* guest = restaurant.Line().GetFirstCustomer();
    ItemRestaurantTableController* table = restaurant.GetAvailableTable();
    // Both a guest and a table are needed. A call moves at most one guest, and the line closes up
    // only after that guest has been given the walking state.
    if (!guest || !table) return;
    guest->SwitchToState(std::make_unique<Unit::UnitWalkToRestaurantState>(&restaurant, table));
    restaurant.Line().RearrangeCustomersLine();
}

void RestaurantController::CollectCashPiles(std::vector<CashPileBinding>& out) {
    auto* view = View();
    if (!view) return;
    // Each table pays into its own model, so each pile shows that table's takings.
    const auto& piles = view->CashPileViews();
    for (std::size_t i = 0; i < _itemCashPiles.size(); ++i) {
        // Piles and tables are paired by index, ending at the first spot without a table: three
        // spots and two tables give two bindings. A missing pile view still gives a binding, with
        // a null view.
        if (i >= _tablesMap.size() || !_tablesMap[i].first || !_tablesMap[i].first->tableModel) break;
        out.push_back({i < piles.size() ? piles[i].Get() : nullptr, _itemCashPiles[i].get(),
                       _tablesMap[i].first->tableModel.get()});
    }
}

}  // namespace Game::Level
