/*
 * Passes the block's linked objects to the field visitor after the base view's own, and switches
 * on the sparkle object if one is linked.
 */
#include "game/level/places/stations/ToiletView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(ToiletView);

void ToiletView::PlayToiletSparkle() {
    if (auto* sparkle = _sparkleRoom.Get()) sparkle->SetActive(true);
}

void ToiletView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithCashPileView::VisitFields(v);
    v.Field("_line", _line)
        .Field("_items", _items)
        .Field("_sparkleRoom", _sparkleRoom)
        .Field("_toiletFeedback", _toiletFeedback);
}

}  // namespace Game::Level
