/*
 * Registers the desk's view as an engine component and hands its scene references to the field
 * visitor by name, after those of its base class.
 */
#include "game/level/places/parking/ReceptionParkingView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ReceptionParkingView);

void ReceptionParkingView::VisitFields(Platform::FieldVisitor& v) {
    PlaceView::VisitFields(v);
    v.Field("_line", _line)
        .Field("_items", _items)
        .Field("_cashPileView", _cashPileView)
        .Field("_itemCashPileView", _itemCashPileView)
        .Field("_receptionPoint", _receptionPoint);
}

}  // namespace Game::Level
