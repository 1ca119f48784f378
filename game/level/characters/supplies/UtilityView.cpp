#include "game/level/characters/supplies/UtilityView.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(UtilityView);

void UtilityView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_sign", _sign)
        .Field("_area", _config.Area)
        .Field("_targetPurchaseProgress", _config.TargetPurchaseProgress)
        .Field("_meshesHolder", _meshesHolder);
}

void UtilityView::SetUp() {
    using K = Game::Config::InventoryType;
    _items = gameObject()->GetComponentsInChildren<ItemUtilityView>(true);
    _dctRequestUtils.clear();
    for (auto* item : _items) {
        const K kind = item->Inventory();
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
