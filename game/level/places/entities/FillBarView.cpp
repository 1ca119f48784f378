/*
 * Lists the bar's five part handles and its type for a field visitor, with the type named as
 * "Toilet" or "Else".
 */
#include "game/level/places/entities/FillBarView.h"

#include "platform/engine/FieldVisitor.h"

namespace Game::Level {

REGISTER_COMPONENT(FillBarView);

void FillBarView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_holder", _holder)
        .Field("_marker", _marker)
        .Field("_fillImage", _fillImage)
        .Field("_canvas", _canvas)
        .Field("_sparkle", _sparkle)
        .Enum("fillbarType", fillbarType, {{"Toilet", FillbarType::Toilet}, {"Else", FillbarType::Else}});
}

}  // namespace Game::Level
