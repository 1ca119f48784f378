/*
 * Adds the cash pile and its collecting spot to the fields of a walled place, whose own are
 * visited first.
 */
#include "game/level/places/entities/PlaceWithCashPileView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(PlaceWithCashPileView);

void PlaceWithCashPileView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithWallsView::VisitFields(v);
    v.Field("_cashPileView", _cashPileView).Field("_itemCashPileView", _itemCashPileView);
}

}  // namespace Game::Level
