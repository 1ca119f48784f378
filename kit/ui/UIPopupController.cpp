/*
 * Stands between the popup manager and the UIPopup on the same object, letting a show or hide
 * through only when the popup's state allows it. The popup is looked up at each call and its state
 * is the only one consulted; the settings here are plain serialized data.
 */
#include "kit/ui/UIPopupController.h"

#include "kit/core/Log.h"
#include "kit/ui/UIPopup.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIPopupController);

void UIPopupController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("AfterHideBehaviour", AfterHideBehaviour).Field("AlwaysOnTop", AlwaysOnTop);
    v.Field("DeactiveObjectWhenHide", DeactiveObjectWhenHide).Field("ShowOverlay", ShowOverlay);
    v.Field("CloseByClickOutside", CloseByClickOutside).Field("CloseByBackButton", CloseByBackButton);
    v.Field("DestroyOnLoadScene", DestroyOnLoadScene).Field("FadeContent", FadeContent);
    v.Field("ShowBehavior", ShowBehavior).Field("HideBehavior", HideBehavior);
}

UIPopupManager* UIPopupController::PopupManager() const {
    return _popupManager.Get();
}
void UIPopupController::Initialize(UIPopupManager* popupManager) {
    _popupManager = popupManager;
}

UIPopup* UIPopupController::Popup() const {
    return GetComponent<UIPopup>();
}

bool UIPopupController::IsHidding() const {
    auto* p = Popup();
    return p && p->VisibilityState() == VisibilityState::Hiding;
}

void UIPopupController::Show(UIPopupParamPtr ps) {
    // The request and its parameter are dropped here, not queued; UIPopupManager::ShowPopup does
    // the waiting and calls again once the hide is over.
    if (IsHidding()) {
        Game::Log::Info("Popup is hiding, pls wait");
        return;
    }
    if (auto* p = Popup()) p->Show(std::move(ps));
}

bool UIPopupController::Hide(bool instantHide) {
    auto* p = Popup();
    if (!p) return false;
    const auto state = p->VisibilityState();
    // A popup still showing is hidden too: the player asked for it gone, so it must not stay.
    if (state == VisibilityState::Shown || state == VisibilityState::Showing || p->IsShowPending())
        return p->Hide(instantHide);
    // Reached when the popup is already hiding, or is hidden with no show pending. False keeps the
    // manager from announcing the same hide twice.
    return false;
}

void UIPopupController::DoDestroy() {
    if (auto* p = Popup()) {
        Game::Log::Warning("Destroy " + gameObject()->name());
        Platform::Object::Destroy(p->gameObject());
    }
}

}  // namespace Dask::UI
