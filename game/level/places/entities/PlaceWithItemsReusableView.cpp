/*
 * Adds the reusable items and the separate tutorial item to the fields of a cash pile place, after
 * the inherited ones.
 */
#include "game/level/places/entities/PlaceWithItemsReusableView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(PlaceWithItemsReusableView);

void PlaceWithItemsReusableView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithCashPileView::VisitFields(v);
    v.Field("_items", _items).Field("_itemTutorial", _itemTutorial);
}

}  // namespace Game::Level
