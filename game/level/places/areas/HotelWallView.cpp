/*
 * Lists a partition's two fields for the engine's field visitor, under fixed string keys.
 */
#include "game/level/places/areas/HotelWallView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(HotelWallView);

void HotelWallView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_hideOnArea", _hideOnArea).Field("_walls", _walls);
}

}  // namespace Game::Level
