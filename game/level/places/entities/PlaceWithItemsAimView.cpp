/*
 * Adds the list of supply spots to the fields of a cash pile place, visited after the inherited
 * ones.
 */
#include "game/level/places/entities/PlaceWithItemsAimView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(PlaceWithItemsAimView);

void PlaceWithItemsAimView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithCashPileView::VisitFields(v);
    v.Field("_items", _items);
}

}  // namespace Game::Level
