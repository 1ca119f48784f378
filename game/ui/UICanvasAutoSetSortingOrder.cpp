/*
 * Sets a canvas's sorting layer name and order in Awake, from the visited fields, and does not
 * touch them afterwards.
 */
#include "game/ui/UICanvasAutoSetSortingOrder.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Orl {

REGISTER_COMPONENT(UICanvasAutoSetSortingOrder);

void UICanvasAutoSetSortingOrder::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_canvas", _canvas).Field("_layerName", _layerName);
    v.Enum("_layer", _layer,
           {{"SceneBg", OrlUILayer::SceneBg},
            {"Popup", OrlUILayer::Popup},
            {"OverPopup1", OrlUILayer::OverPopup1},
            {"Loading", OrlUILayer::Loading}});
}

void UICanvasAutoSetSortingOrder::Awake() {
    // An assigned canvas wins; without one the component takes the canvas on its own object, and
    // with neither it does nothing.
    if (!_canvas.Get()) _canvas = GetComponent<Platform::UI::Canvas>();
    auto* c = _canvas.Get();
    if (!c) return;
    c->sortingLayerName = _layerName;
    c->sortingOrder = OrlUtil::GetOrderByUILayer(_layer);
}

}  // namespace Orl
