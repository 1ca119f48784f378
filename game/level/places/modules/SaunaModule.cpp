/*
 * Builds the controllers of saunas and tea rooms, which share one class and are told apart by
 * their view's type, and searches both kinds for a cabin to supply. StationModule calls Build on
 * initialization, FindNearest from its tick and Release on disposal. The module's _stations owns
 * the controllers, while the GameManager's lists hold plain pointers that Release takes back.
 */
#include "game/level/places/modules/SaunaModule.h"

#include "game/level/places/modules/StationModuleSupport.h"

namespace Game::Level {

void SaunaStations::Build(StationModule<SaunaStations>& module) {
    auto* view = module.View();
    GameManager* gameManager = module._gameManager;
    if (!view) return;
    if (!view->IsInitialized()) view->Init();
    auto facilities = Game::Config::WorldFacilities::Load(gameManager->Model->Hotel);
    if (!facilities) return;
    for (auto& h : view->SaunaViews()) {
        SaunaView* v = h.Get();
        if (!v) continue;
        const bool tea = v->Type() == Orl::EntityType::TeaRoom;
        // The type picks the record list as well as the log label, so a sauna and a tea room can
        // both be number 1 and still get their own records.
        const auto* cfg = FindStationConfig(tea ? facilities->TeaRooms : facilities->Saunas, v->Number(),
                                            tea ? "TeaRoom" : "Sauna");
        if (!cfg) continue;
        auto sauna = std::make_unique<SaunaController>(v, v->Type(), *cfg, *module._context);
        AddStationReward(module._levelView, *sauna, "SaunaModule");
        if (v->Type() == Orl::EntityType::Sauna) gameManager->Saunas.push_back(sauna.get());
        if (tea) gameManager->TeaRooms.push_back(sauna.get());
        gameManager->Entities.push_back(sauna.get());
        module._stations.push_back(std::move(sauna));
    }
    gameManager->InvalidateCaches();
    // A second pass, so that each station is initialized only after all of them are registered and
    // the caches invalidated.
    for (auto& s : module._stations) s->Initialize();
}

ItemToiletController* SaunaStations::FindNearest(const StationModule<SaunaStations>& module,
                                                 Platform::Vector3 player) {
    NearestSpot<ItemToiletController> nearest(player, module._config->ToiletItemRadius);
    for (const auto* list : {&module._gameManager->Saunas, &module._gameManager->TeaRooms})
        for (auto* place : *list) {
            // A place that is not bought uses nothing: handing it an item would only lose the item.
            if (!place || !place->Model.IsPurchased) continue;
            // Filtering before the offer keeps a near available cabin from hiding a farther empty
            // one: with a reach of 3, an available cabin at 1 and an empty one at 2, the one at 2
            // wins.
            for (auto& [cabin, flag] : place->CabinesMap())
                if (!cabin->IsAvailable()) nearest.Offer(cabin);
        }
    return nearest.Best();
}

void SaunaStations::Release(StationModule<SaunaStations>& module) {
    GameManager* gameManager = module._gameManager;
    // Disposal walks the GameManager's lists, so it has to happen before they are cleared below.
    for (auto* s : gameManager->Saunas)
        if (s) s->Dispose();
    for (auto* s : gameManager->TeaRooms)
        if (s) s->Dispose();
    for (auto& s : module._stations)
        std::erase(gameManager->Entities, static_cast<EntityController*>(s.get()));
    gameManager->Saunas.clear();
    gameManager->TeaRooms.clear();
    gameManager->InvalidateCaches();
}

}  // namespace Game::Level
