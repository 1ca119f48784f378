#pragma once
// Guest states at the restaurant: the walk to a table (taken from the start), then the meal: the
// guest sits and orders, waits for every dish, eats for the stay time counted in whole one-second
// ticks, pays by leaving the table and walks out.
#include <memory>

#include "game/level/characters/guests/UnitStationState.h"
#include "game/level/places/stations/RestaurantController.h"

namespace Game::Level::Unit {

class UnitWalkToRestaurantState : public UnitStationWalkState {
public:
    UnitWalkToRestaurantState(RestaurantController* restaurant, ItemRestaurantTableController* table);
    void Initialize() override;

protected:
    void OnArrived() override;

private:
    RestaurantController* _restaurant;
    ItemRestaurantTableController* _table;
    std::weak_ptr<void> _alive;
};

class UnitInRestaurantTableState : public UnitStationState {
public:
    UnitInRestaurantTableState(ItemRestaurantTableController* table, std::weak_ptr<void> alive)
        : _table(table), _alive(std::move(alive)) {}
    void Initialize() override;
    void Dispose() override;
    bool IsEating() const { return _eating; }

private:
    void OnAllFoodDelivered(ItemController* spot);
    void OnSecondTick();
    ItemRestaurantTableController* _table;
    std::weak_ptr<void> _alive;
    float _duration = 0;
    bool _eating = false;
};

}  // namespace Game::Level::Unit
