#include "framework/UI/Scripts/UIManager.h"

#include "core/Log.h"

namespace Dask::UI {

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

void UIInputBlockingPanel::ResetForTests() { Hide(); }

}  // namespace Dask::UI
