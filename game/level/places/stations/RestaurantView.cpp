/*
 * Starts the restaurant's sparkle effect by activating its object, and exposes the queue route,
 * tables and sparkle to the field visitor after the base fields.
 */
#include "game/level/places/stations/RestaurantView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(RestaurantView);

void RestaurantView::PlayToiletSparkle() {
    if (auto* sparkle = _sparkleRoom.Get()) sparkle->SetActive(true);
}

void RestaurantView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithMultipleCashPileView::VisitFields(v);
    v.Field("_line", _line).Field("_items", _items).Field("_sparkleRoom", _sparkleRoom);
}

}  // namespace Game::Level
