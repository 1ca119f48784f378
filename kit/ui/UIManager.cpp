#include "kit/ui/UIManager.h"

#include "kit/core/Log.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransformUtility.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIManager);

void UIManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("UICamera", UICamera);
}

Platform::Camera* UIManager::CurrentUICamera() {
    if (!IsInstanceValid()) return nullptr;
    return Instance()->UICamera.Get();
}

Platform::Vector3 UIManager::ScreenToWorld(Platform::Vector2 screenPoint) {
    if (Platform::Camera* cam = CurrentUICamera())
        return cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return {screenPoint.x, screenPoint.y, 0};
}

Platform::Vector2 UIManager::WorldToScreen(Platform::Vector3 worldPoint) {
    return Platform::UI::RectTransformUtility::WorldToScreenPoint(CurrentUICamera(), worldPoint);
}

void UIManager::ShowAlertMessage(const std::string& text) {
    Game::Log::Warning("[UIManager] alert: " + text);
    if (AlertPresenter) AlertPresenter(text);
}

void UIManager::ShowMessageBox(MessageBoxRequest request) {
    Game::Log::Warning("[UIManager] message box: " + request.Title + " / " + request.Body);
    if (MessageBoxPresenter) {
        MessageBoxPresenter(std::move(request));
        return;
    }
    if (request.OnClosed) request.OnClosed();
}

void UIManager::ResetForTests() {
    ManualSingletonMono<UIManager>::ResetForTests();
    AlertPresenter = nullptr;
    MessageBoxPresenter = nullptr;
}

void UIInputBlockingPanel::Show(bool withLoadingIcon) {
    _showing = true;
    _loadingIcon = withLoadingIcon;
}

void UIInputBlockingPanel::Hide() {
    _showing = false;
    _loadingIcon = false;
}

void UIInputBlockingPanel::ResetForTests() {
    Hide();
}

}  // namespace Dask::UI
