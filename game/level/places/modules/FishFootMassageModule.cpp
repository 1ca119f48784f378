/*
 * Supplies the foot massage parts of the shared station module: building the controllers, choosing
 * the towel shelf to serve and letting everything go. The module owns the controllers, while the
 * game manager lists plain pointers to them.
 */
#include "game/level/places/modules/FishFootMassageModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

// Without a view or facility records nothing is built, and a view whose record is not found is
// passed over.
void FishFootMassageStations::Build(StationModule<FishFootMassageStations>& module) {
    auto* view = module.View();
    GameManager* gameManager = module._gameManager;
    if (!view) return;
    if (!view->IsInitialized()) view->Init();
    auto facilities = Game::Config::WorldFacilities::Load(gameManager->Model->Hotel);
    if (!facilities) return;
    for (auto& h : view->FishFootMassageViews()) {
        FishFootMassageView* v = h.Get();
        if (!v) continue;
        const auto* cfg = FindStationConfig(facilities->FishFootMassages, v->Number(), "FishFootMassage");
        if (!cfg) continue;
        auto massage = std::make_unique<FishFootMassageController>(v, *cfg, *module._context);
        AddStationReward(module._levelView, *massage, "FishFootMassageModule");
        gameManager->FishFootMassages.push_back(massage.get());
        gameManager->Entities.push_back(massage.get());
        module._stations.push_back(std::move(massage));
    }
    // Starting waits until every massage is made and listed.
    for (auto& m : module._stations) m->Initialize();
}

ItemToiletController* FishFootMassageStations::FindNearest(
    const StationModule<FishFootMassageStations>& module, Platform::Vector3 player) {
    NearestSpot<ItemToiletController> nearest(player, module._config->ToiletItemRadius);
    for (auto* massage : module._gameManager->FishFootMassages) {
        // A place that is not bought uses nothing: handing it a towel would only lose the towel.
        if (!massage || !massage->Model.IsPurchased) continue;
        // Only shelves that are not available are offered, so a stocked shelf close to the player
        // cannot hide an empty one farther off within the radius.
        for (auto& [towel, flag] : massage->TowelControllerDictionary())
            if (!towel->IsAvailable()) nearest.Offer(towel);
    }
    return nearest.Best();
}

// Entities also holds other modules' places, so only this module's own are erased there, while the
// massage list is cleared whole.
void FishFootMassageStations::Release(StationModule<FishFootMassageStations>& module) {
    GameManager* gameManager = module._gameManager;
    for (auto* m : gameManager->FishFootMassages)
        if (m) m->Dispose();
    for (auto& m : module._stations)
        std::erase(gameManager->Entities, static_cast<EntityController*>(m.get()));
    gameManager->FishFootMassages.clear();
}

}  // namespace Game::Level
