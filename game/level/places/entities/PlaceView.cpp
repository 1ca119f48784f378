/*
 * Adds the buy spot and the mesh holder to the fields that the HUD view visits.
 */
#include "game/level/places/entities/PlaceView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

void PlaceView::VisitFields(Platform::FieldVisitor& v) {
    EntityWithHudView::VisitFields(v);
    v.Field("_itemBuyUpdateView", _itemBuyUpdateView).Field("_meshesHolder", _meshesHolder);
}

}  // namespace Game::Level
