/*
 * Resolves the points a supply spot offers, falling back to the spot's own position where a
 * transform is missing, and lists its fields. The handles are read on each call, so a moved
 * transform counts at once.
 */
#include "game/level/places/entities/ItemAimView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemAimView);

Platform::Vector3 ItemAimView::AimPosition() const {
    return _aimTransform.Get() ? _aimTransform.Get()->position() : Position();
}

Platform::Vector3 ItemAimView::CustomerPosition() const {
    return _customerPosition.Get() ? _customerPosition.Get()->position() : Position();
}

void ItemAimView::VisitFields(Platform::FieldVisitor& v) {
    ItemReusableView::VisitFields(v);
    VisitInventoryType(v, "_targetInventory", _targetInventory);
    v.Field("_aimTransform", _aimTransform).Field("_customerPosition", _customerPosition);
}

}  // namespace Game::Level
