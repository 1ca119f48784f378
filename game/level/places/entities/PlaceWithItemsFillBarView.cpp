/*
 * Adds the list of fill bar spots to the fields of a cash pile place, after the inherited ones.
 */
#include "game/level/places/entities/PlaceWithItemsFillBarView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(PlaceWithItemsFillBarView);

void PlaceWithItemsFillBarView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithCashPileView::VisitFields(v);
    v.Field("_items", _items);
}

}  // namespace Game::Level
