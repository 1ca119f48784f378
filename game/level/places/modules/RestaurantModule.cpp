/*
 * Builds one restaurant controller from the first view and its facility record, and picks the
 * table nearest the player. StationModule calls Build on initialization, FindNearest from its tick
 * and Release on disposal. The module's _stations owns the controller, while the GameManager holds
 * plain pointers to it that Release takes back.
 */
#include "game/level/places/modules/RestaurantModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

void RestaurantStations::Build(StationModule<RestaurantStations>& module) {
    auto* view = module.View();
    GameManager* gameManager = module._gameManager;
    if (!view) return;
    if (!view->IsInitialized()) view->Init();
    // The world has one restaurant: the first view's.
    if (view->RestaurantViews().empty()) return;
    RestaurantView* v = view->RestaurantViews().front().Get();
    auto facilities = Game::Config::WorldFacilities::Load(gameManager->Model->Hotel);
    if (!v || !facilities) return;
    const auto* cfg = FindStationConfig(facilities->Restaurants, v->Number(), "Restaurant");
    if (!cfg) return;
    auto restaurant = std::make_unique<RestaurantController>(v, *cfg, *module._context);
    AddStationReward(module._levelView, *restaurant, "RestaurantModule");
    gameManager->Restaurant = restaurant.get();
    gameManager->Entities.push_back(restaurant.get());
    // Runs after the restaurant is registered, so code called from here can already find it
    // through the GameManager.
    restaurant->Initialize();
    // Moving the unique_ptr does not move the controller, so the plain pointers stored above stay
    // valid.
    module._stations.push_back(std::move(restaurant));
}

ItemRestaurantTableController* RestaurantStations::FindNearest(
    const StationModule<RestaurantStations>& module, Platform::Vector3 player) {
    auto* restaurant = module._gameManager->Restaurant;
    if (!restaurant || !restaurant->Model.IsPurchased) return nullptr;
    NearestSpot<ItemRestaurantTableController> nearest(player, module._config->TableItemRadius);
    for (auto& [table, flag] : restaurant->TablesMap()) nearest.Offer(table);
    return nearest.Best();
}

void RestaurantStations::Release(StationModule<RestaurantStations>& module) {
    GameManager* gameManager = module._gameManager;
    // Must come before the loop, which clears this pointer. The controller itself stays in
    // _stations, which is not emptied here.
    if (auto* r = gameManager->Restaurant) r->Dispose();
    for (auto& r : module._stations) {
        std::erase(gameManager->Entities, static_cast<EntityController*>(r.get()));
        if (gameManager->Restaurant == r.get()) gameManager->Restaurant = nullptr;
    }
}

}  // namespace Game::Level
