/*
 * Adds the piles and their collecting spots as two parallel lists, so an index must mean the same
 * table in both.
 */
#include "game/level/places/entities/PlaceWithMultipleCashPileView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(PlaceWithMultipleCashPileView);

void PlaceWithMultipleCashPileView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithWallsView::VisitFields(v);
    v.Field("_cashPileViews", _cashPileViews).Field("_itemCashPileView", _itemCashPileView);
}

}  // namespace Game::Level
