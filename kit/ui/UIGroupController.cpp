/*
 * Shows or clears a frame by its alpha, according to whether an item in the list has its own
 * active flag set; empty handles count as hidden.
 */
#include "kit/ui/UIGroupController.h"

#include "platform/engine/FieldVisitor.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIGroupController);
REGISTER_COMPONENT(UIGroupItem);

void UIGroupController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_frame", _frame).Field("_frameColor", _frameColor).Field("_lstItem", _lstItem);
}

void UIGroupItem::VisitFields(Platform::FieldVisitor& v) {
    v.Field("controller", controller);
}

void UIGroupController::Awake() {
    // The colour must be saved before ToggleGroup, which may set the frame's alpha to 0; read
    // afterwards, that 0 would be what gets restored.
    if (auto* f = _frame.Get()) _frameColor = f->color();
    ToggleGroup();
}

void UIGroupController::SetFrame(Platform::UI::Image* frame) {
    _frame = frame;
    if (frame) _frameColor = frame->color();
}

void UIGroupController::ToggleGroup() {
    auto* f = _frame.Get();
    if (!f) return;
    bool any = false;
    for (const auto& item : _lstItem)
        if (const auto* go = item.Get(); go && go->activeSelf()) any = true;
    if (any) {
        f->SetColor(_frameColor);
    } else {
        Platform::Color c = f->color();
        c.a = 0;
        f->SetColor(c);
    }
}

}  // namespace Dask::UI
