/*
 * Registers the reception's view as a component and hands its scene fields to the visitor by name,
 * after those of PlaceView.
 */
#include "game/level/places/reception/ReceptionView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level {

REGISTER_COMPONENT(ReceptionView);

void ReceptionView::VisitFields(Platform::FieldVisitor& v) {
    PlaceView::VisitFields(v);
    v.Field("_lines", _lines)
        .Field("_items", _items)
        .Field("_itemCashPileView", _itemCashPileView)
        .Field("_cashPileView", _cashPileView);
}

}  // namespace Game::Level
