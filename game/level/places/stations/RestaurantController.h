#pragma once
// The restaurant (at most one per world): guests take a free table, order dishes that the player or
// a waiter brings, eat, and pay the fee per dish into that table's cash.
#include <memory>
#include <utility>
#include <vector>

#include "game/level/places/stations/ItemRestaurantTableController.h"
#include "game/level/places/stations/ItemToiletController.h"
#include "game/level/places/stations/RestaurantModel.h"
#include "game/level/places/stations/RestaurantView.h"
#include "game/level/places/stations/StationController.h"
#include "game/level/places/stations/StationStates.h"

namespace Game::Level {

using TableMap = std::vector<std::pair<ItemRestaurantTableController*, bool>>;

class RestaurantController : public StationController {
public:
    // The states reach into the spots, which go with this class: end them first.
    ~RestaurantController() override { Dispose(); }
    RestaurantController(RestaurantView* view, const Game::Config::RestaurantConfig& config,
                         Injection::Context& parent, int tablesWithoutView = 0);

    RestaurantModel* Restaurant() const { return _model; }
    RestaurantView* View() const { return _view.Get(); }
    TableMap& TablesMap() { return _tablesMap; }
    const std::vector<std::unique_ptr<ItemController>>& ItemCashPiles() const { return _itemCashPiles; }
    // One pile per cash-pile spot, each showing the cash of the table in the same place of the map.
    void CollectCashPiles(std::vector<CashPileBinding>& out) override;

    // The first table in map order that can seat a guest, or none.
    ItemRestaurantTableController* GetAvailableTable() const;
    void TakeTable(ItemRestaurantTableController* table);

    void Initialize() override;
    std::string BreakText() const override { return "Mua Restaurant"; }
    ProgressActionType UnlockAction() const override { return ProgressActionType::RestaurantUnlock; }
    std::string UnlockEntityText() const override;
    void SwitchToPurchasedState() override;
    void OnUnlocked() override;
    // No tutorial step: the camera shows the whole restaurant from farther out.
    void ShowOnUnlock(bool stepComplete, Platform::Transform* stepObject,
                      const Game::UI::GameView* from) override;
    bool ZoomsInForSale() const override { return true; }

private:
    RestaurantModel* _model = nullptr;
    Platform::Handle<RestaurantView> _view;
    std::vector<std::unique_ptr<ItemRestaurantTableController>> _tables;
    TableMap _tablesMap;
    std::vector<std::unique_ptr<ItemController>> _itemCashPiles;
};

class RestaurantPurchasedState : public StationState {
public:
    void Initialize() override;
    void Dispose() override;

    void SetTableAvailable(ItemRestaurantTableController* table);
    void OnUnitStartOrderFood(ItemController* spot);
    void OnFoodDelivered(ItemController* spot);
    void OnFoodDeliveredByPlayer(ItemController* spot);
    void OnUnitLeftRestaurant(ItemController* spot);
    // The queue's first guest takes the first free table.
    void CheckIfCustomerCanGoInRestaurant();

private:
    RestaurantController& Owner() const { return static_cast<RestaurantController&>(*_station); }
    void OrderDish(ItemRestaurantFoodController* dish);
    void Delivered(ItemRestaurantFoodController* dish, bool byPlayer);
    void OnLvlChanged(int level);
    Game::Config::GameConfig* _config = nullptr;
    INJECT_FIELDS_BASE(StationState, _config)
};

}  // namespace Game::Level
