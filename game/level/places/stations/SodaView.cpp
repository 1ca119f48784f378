/*
 * Gives the field visitor the soda machine's queue route and can spots, after the base view's
 * fields.
 */
#include "game/level/places/stations/SodaView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(SodaView);

void SodaView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithCashPileView::VisitFields(v);
    v.Field("_line", _line).Field("_items", _items);
}

}  // namespace Game::Level
