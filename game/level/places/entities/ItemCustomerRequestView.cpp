/*
 * Adds the guest's angle and waiting pose to the fields of the aim view, which are visited first.
 */
#include "game/level/places/entities/ItemCustomerRequestView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ItemCustomerRequestView);

void ItemCustomerRequestView::VisitFields(Platform::FieldVisitor& v) {
    ItemAimView::VisitFields(v);
    v.Field("_unitAngle", _unitAngle);
    VisitAnimationType(v, "_unitAnimationType", _unitAnimationType);
}

}  // namespace Game::Level
