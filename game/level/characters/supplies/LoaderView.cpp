/*
 * Answers where a loader's carried stack hangs and which transform moves when he walks, and ties
 * the post's saved fields to its members. Both lookups try the linked unit view first and end at
 * the post's own transform, so a layout without a unit view still gives callers a place to use.
 */
#include "game/level/characters/supplies/LoaderView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(LoaderView);
REGISTER_COMPONENT(WaiterView);

Platform::Transform* LoaderView::InventoryHolder() const {
    // A unit view without a holder of its own does not end the search; the holder linked on the
    // post is tried next.
    if (auto* unit = _unitView.Get())
        if (auto* holder = unit->InventoryHolder()) return holder;
    if (auto* holder = _inventoryHolder.Get()) return holder;
    return const_cast<LoaderView*>(this)->transform();
}

Platform::Transform* LoaderView::Mover() const {
    if (auto* unit = _unitView.Get()) return unit->transform();
    return const_cast<LoaderView*>(this)->transform();
}

void LoaderView::VisitFields(Platform::FieldVisitor& v) {
    using K = Game::Config::InventoryType;
    EntityWithHudView::VisitFields(v);
    v.Enum("_targetInventory", _targetInventory,
           {{"ToiletPaper", K::ToiletPaper},
            {"SaunaCoal", K::SaunaCoal},
            {"Sushi", K::Sushi},
            {"Ramen", K::Ramen},
            {"Towel", K::Towel},
            {"Tea", K::Tea}});
    v.Field("_unitView", _unitView)
        .Field("_itemBuyUpdateView", _itemBuyUpdateView)
        .Field("_itemWakeUpStaffView", _itemWakeUpStaffView)
        .Field("_sleepPosition", _sleepPosition)
        .Field("_inventoryHolder", _inventoryHolder)
        .Field("_body", _body)
        .Field("_buffSpeedParticles", _buffSpeedParticles);
}

}  // namespace Game::Level
