/*
 * Forwards static calls for popups, message boxes and alerts to the managers linked to the live
 * UIManager, and converts points through its camera. The static popup calls look the manager up
 * anew through LivePopupManager and answer null, false or nothing when there is none.
 * ShowAlertMessage and ShowMessageBox log first and then go through the Dialogs seam, whose
 * default implementation comes back to the same managers. GetPopup, HasVisiblePopup and the event
 * accessors use this object's own link instead of the live instance.
 */
#include "kit/ui/UIManager.h"

#include "kit/core/Log.h"
#include "kit/ui/UIAlertManager.h"
#include "kit/ui/UIPopup.h"
#include "kit/ui/UIPopupManager.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransformUtility.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIManager);

void UIManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("UICamera", UICamera).Field("showDebugLog", showDebugLog);
    v.Field("_alertManager", _alertManager).Field("_popupManager", _popupManager);
}

void UIManager::Awake() {
    ManualSingletonMono::Awake();
    // A link set in the scene wins; only an empty one is searched for, and true includes inactive
    // children.
    if (!_popupManager.Get()) _popupManager = GetComponentInChildren<UIPopupManager>(true);
    if (!_alertManager.Get()) _alertManager = GetComponentInChildren<UIAlertManager>(true);
}

Platform::Camera* UIManager::CurrentUICamera() {
    if (!IsInstanceValid()) return nullptr;
    return Instance()->UICamera.Get();
}

Platform::Vector3 UIManager::ScreenToWorld(Platform::Vector2 screenPoint) {
    if (Platform::Camera* cam = CurrentUICamera())
        return cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // Without a camera the pixels pass unchanged: (640, 360) becomes (640, 360, 0).
    return {screenPoint.x, screenPoint.y, 0};
}

Platform::Vector2 UIManager::WorldToScreen(Platform::Vector3 worldPoint) {
    return Platform::UI::RectTransformUtility::WorldToScreenPoint(CurrentUICamera(), worldPoint);
}

UIPopupManager* UIManager::LivePopupManager() {
    if (!IsInstanceValid()) return nullptr;
    return Instance()->_popupManager.Get();
}

UIManager::PopupEvent UIManager::OnManagerShowPopup() const {
    auto* m = _popupManager.Get();
    // The handler is returned by value, so changing the result has no effect until it is written
    // back through the setter.
    return m ? m->OnShowPopup : PopupEvent{};
}

void UIManager::OnManagerShowPopup(PopupEvent handler) {
    if (auto* m = _popupManager.Get()) m->OnShowPopup = std::move(handler);
}

UIManager::PopupEvent UIManager::OnManagerHidePopup() const {
    auto* m = _popupManager.Get();
    return m ? m->OnHidePopup : PopupEvent{};
}

void UIManager::OnManagerHidePopup(PopupEvent handler) {
    if (auto* m = _popupManager.Get()) m->OnHidePopup = std::move(handler);
}

bool UIManager::ShowPopup(const std::string& popupName, UIPopupParamPtr param) {
    auto* m = LivePopupManager();
    if (!m) {
        Game::Log::Error("[UIManager] no popup manager to show " + popupName);
        return false;
    }
    return m->ShowPopup(popupName, std::move(param)) != nullptr;
}

void UIManager::HidePopup(const std::string& popupName, bool instantHide) {
    if (auto* m = LivePopupManager()) m->HidePopup(popupName, instantHide);
}

Platform::Async::Task<void> UIManager::ShowPopupWaitToHide(const std::string& popupName,
                                                           UIPopupParamPtr param) {
    // The coroutine holds popupName by reference, so the caller's string must live as long as the
    // task reads it. With no manager the task ends at once, as if the popup had already closed.
    Platform::Handle<UIPopupManager> m(LivePopupManager());
    if (!m.Get()) {
        Game::Log::Error("[UIManager] no popup manager to show " + popupName);
        co_return;
    }
    co_await m.Get()->ShowPopupWaitToHide(popupName, std::move(param));
}

void UIManager::HideAllPopups() {
    if (auto* m = LivePopupManager()) m->HideAllPopups();
}

void UIManager::DestroyAllPopups() {
    if (auto* m = LivePopupManager()) m->DestroyAllPopups();
}

UIPopup* UIManager::GetTopVisiblePopup() {
    auto* m = LivePopupManager();
    return m ? m->GetTopVisiblePopup() : nullptr;
}

UIPopup* UIManager::GetVisiblePopup(const std::string& popupName) {
    auto* m = LivePopupManager();
    return m ? m->GetVisiblePopup(popupName) : nullptr;
}

bool UIManager::HasPopupInDatabase(const std::string& popupName) {
    auto* m = LivePopupManager();
    return m && m->HasPopupInDatabase(popupName);
}

void UIManager::ShowMessage(const std::string& title, const std::string& message,
                            UIMessageBox::MessageBoxType type, UIMessageBox::OnMessageBoxAction callback) {
    // This call goes to the popup manager directly, not through Dialogs, and its callback decides
    // whether a button closes the box. With no manager the callback is not called.
    auto* m = LivePopupManager();
    if (!m) {
        Game::Log::Error("[UIManager] no popup manager for the message box: " + title);
        return;
    }
    auto param = std::make_shared<UIMessageBox::MessageBoxParam>();
    param->MessageTitle = title;
    param->MessageBoxType = type;
    param->MessageBody = message;
    param->OnMessageBoxActionCallback = std::move(callback);
    m->ShowMessageBox(std::move(param));
}

void UIManager::ShowAlertMessage(const std::string& text, AlertType type) {
    Game::Log::Warning("[UIManager] alert: " + text);
    Dialogs->ShowAlert(text, type);
}

void UIManager::ShowMessageBox(MessageBoxRequest request) {
    // Logged before the request is moved on, since its texts cannot be relied on after the move.
    Game::Log::Info("[UIManager] message box: " + request.Title + " / " + request.Body);
    Dialogs->ShowMessageBox(std::move(request));
}

void UIManagerDialogs::ShowAlert(const std::string& text, AlertType type) {
    if (!UIManager::IsInstanceValid()) return;
    // None once the application is quitting: the alert is dropped then.
    if (auto* ui = UIManager::Instance())
        if (auto* a = ui->_alertManager.Get()) a->ShowAlertMessage(text, type);
}

void UIManagerDialogs::ShowMessageBox(MessageBoxRequest request) {
    auto* m = UIManager::LivePopupManager();
    // A missing template takes the same way out as a missing manager.
    if (!m || !m->HasPopupInDatabase("MessageBox")) {
        // Nobody can answer it: closing at once keeps the caller from waiting for ever.
        Game::Log::Error("[UIManager] no message box to show: " + request.Title);
        // Runs inside the caller's own ShowMessageBox call, so the caller must have its state
        // ready beforehand.
        if (request.OnClosed) request.OnClosed();
        return;
    }
    auto param = std::make_shared<UIMessageBox::MessageBoxParam>();
    param->MessageTitle = request.Title;
    param->MessageBody = request.Body;
    // The two enums number their values differently, so a cast would not do: YesNo is 1 here,
    // while 1 in UIMessageBox is OK_Cancel and Yes_No is 2.
    param->MessageBoxType = request.Type == MessageBoxType::YesNo ? UIMessageBox::MessageBoxType::Yes_No
                                                                  : UIMessageBox::MessageBoxType::OK;
    // With no action callback set, UIMessageBox::Report closes the box on whichever button is
    // pressed, and OnClosed runs once the box has hidden.
    param->OnMessageBoxHidden = std::move(request.OnClosed);
    m->ShowMessageBox(std::move(param));
}

UIPopup* UIManager::GetPopup(const std::string& popupName) const {
    auto* m = _popupManager.Get();
    return m ? m->GetPopup(popupName) : nullptr;
}

bool UIManager::HasVisiblePopup() const {
    auto* m = _popupManager.Get();
    return m && !m->VisiblePopups().empty();
}

void UIManager::ResetForTests() {
    ManualSingletonMono<UIManager>::ResetForTests();
}

}  // namespace Dask::UI
