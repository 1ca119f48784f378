/*
 * Switches a popup rectangle on and off and puts its transform and alpha back to the stored start
 * values. Each operation does nothing when the rectangle handle is empty.
 */
#include "kit/ui/UIContainer.h"

#include "platform/engine/GameObject.h"

namespace Dask::UI {

// The canvas stands in for the hit-tester too: a switched-off canvas neither draws nor takes taps.
void UIContainer::Enable() {
    // A container with Enabled false is never switched on here, while Disable works regardless of
    // that flag.
    auto* rt = RectTransform.Get();
    if (!Enabled || !rt) return;
    rt->gameObject()->SetActive(true);
    if (auto* c = Canvas.Get()) c->SetEnabled(true);
}

void UIContainer::Disable() {
    auto* rt = RectTransform.Get();
    if (!rt) return;
    // The two flags act independently: with DisableObject false and DisableCanvas true, the object
    // stays active and only its canvas goes off.
    if (DisableObject) rt->gameObject()->SetActive(false);
    if (!DisableCanvas) return;
    if (auto* c = Canvas.Get()) c->SetEnabled(false);
}

void UIContainer::ResetPosition() {
    if (auto* rt = RectTransform.Get()) rt->SetAnchoredPosition3D(StartPosition);
}
void UIContainer::ResetRotation() {
    if (auto* rt = RectTransform.Get()) rt->SetLocalEulerAngles(StartRotation);
}
void UIContainer::ResetScale() {
    if (auto* rt = RectTransform.Get()) rt->SetLocalScale(StartScale);
}
void UIContainer::ResetAlpha() {
    auto* rt = RectTransform.Get();
    if (!rt) return;
    // The group is looked up on the rectangle's own object rather than taken from the CanvasGroup
    // handle; without one, alpha is left alone.
    if (auto* g = rt->gameObject()->GetComponent<Platform::UI::CanvasGroup>()) g->alpha = StartAlpha;
}
void UIContainer::ResetToStartValues() {
    ResetPosition();
    ResetRotation();
    ResetScale();
    ResetAlpha();
}

void UIContainer::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Canvas", Canvas).Field("CanvasGroup", CanvasGroup).Field("DisableCanvas", DisableCanvas);
    v.Field("DisableObject", DisableObject).Field("DisableGraphicRaycaster", DisableGraphicRaycaster);
    v.Field("Enabled", Enabled).Field("RectTransform", RectTransform).Field("StartAlpha", StartAlpha);
    v.Field("StartPosition", StartPosition)
        .Field("StartRotation", StartRotation)
        .Field("StartScale", StartScale);
}

}  // namespace Dask::UI
