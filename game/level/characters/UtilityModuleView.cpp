/*
 * Gathers what the supply module needs from its scene object: one item pool per supply kind, the
 * supply room and the loaders. VisitFields exposes the pools and the room by name, and Init then
 * turns them into the map that callers read through InventoryMap. Init ends by hiding some of the
 * room's items.
 */
#include "game/level/characters/UtilityModuleView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(UtilityModuleView);

void UtilityModuleView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("ToiletPaperPool", ToiletPaperPool)
        .Field("SadaCanPool", SadaCanPool)
        .Field("CoalPool", CoalPool)
        .Field("SushiPool", SushiPool)
        .Field("RamenPool", RamenPool)
        .Field("TowelPool", TowelPool)
        .Field("TeaPool", TeaPool)
        .Field("SakePool", SakePool)
        .Field("OnigiriPool", OnigiriPool)
        .Field("UtilityView", _utilityView);
}

void UtilityModuleView::Init() {
    using K = Game::Config::InventoryType;
    _initialized = true;
    // Searches the children only when the list is empty, so loaders added beforehand through
    // AddLoaderView are kept and not mixed with found ones.
    if (_loaderViews.empty()) _loaderViews = gameObject()->GetComponentsInChildren<LoaderView>(true);
    // A room that is already set wins; otherwise the first one found among the children is taken.
    if (!_utilityView.Get()) {
        auto views = gameObject()->GetComponentsInChildren<UtilityView>(true);
        if (!views.empty()) _utilityView = views.front();
    }
    if (auto* room = _utilityView.Get()) room->SetUp();
    const std::pair<K, Pool*> pools[] = {{K::ToiletPaper, ToiletPaperPool.Get()},
                                         {K::SodaCan, SadaCanPool.Get()},
                                         {K::SaunaCoal, CoalPool.Get()},
                                         {K::Sushi, SushiPool.Get()},
                                         {K::Ramen, RamenPool.Get()},
                                         {K::Towel, TowelPool.Get()},
                                         {K::Tea, TeaPool.Get()},
                                         {K::Sake, SakePool.Get()},
                                         {K::Onigiri, OnigiriPool.Get()}};
    // A null pool is skipped, so the map never gets a null from here, and an entry made earlier
    // with SetPool stays for that kind.
    for (auto& [kind, pool] : pools)
        if (pool) _inventoryMap[kind] = pool;
    HideInUtilityRoom();
}

void UtilityModuleView::HideInUtilityRoom() {
    using K = Game::Config::InventoryType;
    auto* room = _utilityView.Get();
    if (!room) return;
    for (auto* item : room->Items()) {
        const K kind = item->Inventory();
        // Items of other kinds keep the active state they had.
        if (kind == K::ToiletPaper || kind == K::SaunaCoal || kind == K::Towel || kind == K::Tea)
            item->gameObject()->SetActive(false);
    }
}

}  // namespace Game::Level
