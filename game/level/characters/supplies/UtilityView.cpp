/*
 * Gathers the parts of the supply room found under its object: the walls that stand in for it
 * while hidden, the supply spots, and one spot for each request kind. Awake fills the walls and
 * SetUp the spots; until they have run, the wall and marker methods find nothing and do nothing.
 */
#include "game/level/characters/supplies/UtilityView.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(UtilityView);

void UtilityConfig::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Area", Area).Field("TargetPurchaseProgress", TargetPurchaseProgress);
}

void UtilityView::VisitFields(Platform::FieldVisitor& v) {
    EntityView::VisitFields(v);
    v.Field("_sign", _sign).Field("_config", _config);
    // Rooms laid out before the record had its own field still read.
    if (v.IsReading())
        v.Field("_area", _config.Area).Field("_targetPurchaseProgress", _config.TargetPurchaseProgress);
    v.Field("_meshesHolder", _meshesHolder)
        .Field("_outsideWalls", _outsideWalls)
        .Field("_wallsHiddenStateHolder", _wallsHiddenStateHolder);
}

void UtilityView::Awake() {
    // Cleared first, as SetUp does with its map, so that a repeated call does not list the same
    // walls twice.
    _wallsHiddenState.clear();
    if (auto* holder = _wallsHiddenStateHolder.Get())
        for (auto* c : holder->GetComponentsInChildren<ConstructionItemView>(true))
            _wallsHiddenState.emplace_back(c);
}

void UtilityView::HideWallsHiddenState() {
    for (auto& h : _wallsHiddenState)
        if (auto* w = h.Get()) w->HideAllMeshes();
}

void UtilityView::UpdateWallsHiddenState(int lvl) {
    for (auto& h : _wallsHiddenState)
        if (auto* w = h.Get()) w->MeshesVisibilityLvl(lvl);
}

void UtilityView::SetUp() {
    using K = Game::Config::InventoryType;
    _items = gameObject()->GetComponentsInChildren<ItemUtilityView>(true);
    _dctRequestUtils.clear();
    for (auto* item : _items) {
        const K kind = item->Inventory();
        // Soda cans, sake and onigiri are the request kinds; spots of other kinds stay in _items
        // but get no entry in the request map.
        if (kind != K::SodaCan && kind != K::Sake && kind != K::Onigiri) continue;
        if (_dctRequestUtils.count(kind)) {
            Game::Log::Warning("[UtilityView] A second request spot of one kind; the first one is used");
            continue;
        }
        _dctRequestUtils[kind] = item;
        item->ShowMarker(false);
    }
}

void UtilityView::ToggleRequestUtilityMarker(Game::Config::InventoryType kind, bool show) {
    if (auto it = _dctRequestUtils.find(kind); it != _dctRequestUtils.end()) it->second->ShowMarker(show);
}

}  // namespace Game::Level
