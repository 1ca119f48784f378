#include "game/level/places/rooms/RoomView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(RoomView);

void RoomView::VisitFields(Platform::FieldVisitor& v) {
    PlaceWithWallsView::VisitFields(v);
    v.Field("_inside", _inside).Field("_cashPile", _cashPile);
}

}  // namespace Game::Level
