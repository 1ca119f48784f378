/*
 * Builds a controller for each toilet view that has a facility record, and finds the cabin nearest
 * the player among the bought blocks. StationModule calls Build on initialization, FindNearest
 * from its tick and Release on disposal. The module's _stations owns the controllers, while the
 * GameManager's lists hold plain pointers that Release takes back.
 */
#include "game/level/places/modules/ToiletModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

void ToiletStations::Build(StationModule<ToiletStations>& module) {
    auto* view = module.View();
    GameManager* gameManager = module._gameManager;
    if (!view) return;
    if (!view->IsInitialized()) view->Init();
    auto facilities = Game::Config::WorldFacilities::Load(gameManager->Model->Hotel);
    if (!facilities) return;
    for (auto& h : view->ToiletViews()) {
        ToiletView* v = h.Get();
        if (!v) continue;
        const auto* cfg = FindStationConfig(facilities->Toilets, v->Number(), "ToiletModule");
        // A view without a record is skipped on its own; the remaining blocks are still built.
        if (!cfg) continue;
        auto toilet = std::make_unique<ToiletController>(v, *cfg, *module._context);
        AddStationReward(module._levelView, *toilet, "ToiletModule");
        gameManager->Toilets.push_back(toilet.get());
        gameManager->Entities.push_back(toilet.get());
        module._stations.push_back(std::move(toilet));
    }
    gameManager->InvalidateCaches();
    // Starts only after the loop above, when every block is registered, so none is initialized
    // against a half-filled list.
    for (auto& t : module._stations) t->Initialize();
}

ItemToiletController* ToiletStations::FindNearest(const StationModule<ToiletStations>& module,
                                                  Platform::Vector3 player) {
    NearestSpot<ItemToiletController> nearest(player, module._config->ToiletItemRadius);
    for (auto* toilet : module._gameManager->Toilets) {
        // A block that is not bought uses nothing: handing it an item would only lose the item.
        if (!toilet || !toilet->Model.IsPurchased) continue;
        // Availability is not checked here: OnDropItem looks at the cabin returned and makes no
        // request if it is available.
        for (auto& [cabin, flag] : toilet->CabinesMap()) nearest.Offer(cabin);
    }
    return nearest.Best();
}

void ToiletStations::Release(StationModule<ToiletStations>& module) {
    GameManager* gameManager = module._gameManager;
    for (auto* t : gameManager->Toilets)
        if (t) t->Dispose();
    // Entities also holds other kinds of entity, so only this module's stations are taken out of
    // it, whereas Toilets is cleared whole.
    for (auto& t : module._stations)
        std::erase(gameManager->Entities, static_cast<EntityController*>(t.get()));
    gameManager->Toilets.clear();
    gameManager->InvalidateCaches();
}

}  // namespace Game::Level
