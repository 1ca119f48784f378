/*
 * Records a component's resting layout in the Start values, writes it back on request and moves
 * the component among its siblings. InitOnCreate takes the first record, and a later
 * UpdateStartValues replaces it. Position needs a rect transform and alpha needs a canvas group;
 * without them those steps are skipped or use a default.
 */
#include "kit/ui/UIBaseComponent.h"

#include "kit/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Dask::UI {

// Looked up on first use and again whenever the handle is empty. Returns null when the transform
// is not a rect transform, so callers check it.
Platform::UI::RectTransform* UIBaseComponent::RectTransform() {
    if (!_rectTransform.Get()) _rectTransform = dynamic_cast<Platform::UI::RectTransform*>(transform());
    return _rectTransform.Get();
}

int UIBaseComponent::OrderInParent() {
    return transform()->GetSiblingIndex();
}
void UIBaseComponent::SetOrderInParent(int index) {
    transform()->SetSiblingIndex(index);
}

void UIBaseComponent::ResetToStartValues() {
    // Interactable and blocksRaycasts are not recorded, so a reset turns both on whatever they
    // were before.
    ResetCanvasGroup(true, true);
    ResetPosition();
    ResetRotation();
    ResetScale();
    ResetAlpha();
}

void UIBaseComponent::ResetPosition() {
    if (auto* rt = RectTransform()) rt->SetAnchoredPosition3D(StartPosition);
}
void UIBaseComponent::ResetRotation() {
    transform()->SetLocalEulerAngles(StartRotation);
}
void UIBaseComponent::ResetScale() {
    transform()->SetLocalScale(StartScale);
}
void UIBaseComponent::ResetAlpha() {
    if (auto* g = GetComponent<Platform::UI::CanvasGroup>()) g->alpha = StartAlpha;
}

void UIBaseComponent::UpdateStartValues() {
    UpdateStartPosition();
    UpdateStartRotation();
    UpdateStartScale();
    UpdateStartAlpha();
}
void UIBaseComponent::UpdateStartPosition() {
    if (auto* rt = RectTransform()) StartPosition = rt->anchoredPosition3D();
}
void UIBaseComponent::UpdateStartRotation() {
    StartRotation = transform()->localEulerAngles();
}
void UIBaseComponent::UpdateStartScale() {
    StartScale = transform()->localScale();
}
void UIBaseComponent::UpdateStartAlpha() {
    auto* g = GetComponent<Platform::UI::CanvasGroup>();
    // No group counts as fully opaque, so if one is added later, ResetAlpha sets it to 1.
    StartAlpha = g ? g->alpha : 1.0f;
}

void UIBaseComponent::InitOnCreate() {
    UpdateStartValues();
}

bool UIBaseComponent::OnBackClick() {
    Game::Log::Info("OnBackClick " + gameObject()->name());
    // Unless overridden, a component reports the back key as handled.
    return true;
}

void UIBaseComponent::ResetCanvasGroup(bool interactable, bool blocksRaycasts) {
    if (auto* g = GetComponent<Platform::UI::CanvasGroup>()) {
        g->interactable = interactable;
        g->blocksRaycasts = blocksRaycasts;
    }
}

void UIBaseComponent::BringForward() {
    SetOrderInParent(OrderInParent() + 1);
}
void UIBaseComponent::BringBackward() {
    SetOrderInParent(OrderInParent() - 1);
}
void UIBaseComponent::MoveToTop() {
    transform()->SetAsLastSibling();
}
void UIBaseComponent::MoveToBack() {
    transform()->SetAsFirstSibling();
}

}  // namespace Dask::UI
