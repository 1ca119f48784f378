#pragma once
// The level module of the restaurant: builds the world's one restaurant from its view and, while the
// player stands by a table with dishes waiting, asks the supply logistics to serve it.
#include "game/level/places/modules/RestaurantModuleView.h"
#include "game/level/places/modules/StationModule.h"
#include "game/level/places/stations/RestaurantController.h"

namespace Game::Level {

struct RestaurantStations {
    using View = RestaurantModuleView;
    using Station = RestaurantController;
    using Spot = ItemRestaurantTableController;
    static constexpr StationTick kTick = StationTick::EveryHalfSecond;
    static constexpr bool kNeedsView = true;
    static void Build(StationModule<RestaurantStations>& module);
    static void Release(StationModule<RestaurantStations>& module);
    // The nearest table within reach (free tables included); none when no table is in reach.
    static Spot* FindNearest(const StationModule<RestaurantStations>& module, Platform::Vector3 player);
    static void Ask(GameManager& gameManager, Spot* table) { gameManager.FirePlayerTryServeFood(table); }
};

class RestaurantModule : public StationModule<RestaurantStations> {
public:
    using StationModule::StationModule;
    ItemRestaurantTableController* FindNearestTable(Platform::Vector3 player) const {
        return FindNearest(player);
    }
};

}  // namespace Game::Level
