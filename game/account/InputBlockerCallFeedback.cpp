/*
 * Shows a wrapped web call to the player by forwarding to the static UI functions, with no state
 * of its own.
 */
#include "game/account/InputBlockerCallFeedback.h"

#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"

namespace Game::Account {

void InputBlockerCallFeedback::ShowInputBlocker() {
    // False leaves out the loading icon.
    Dask::UI::UIInputBlockingPanel::Show(false);
}

void InputBlockerCallFeedback::HideInputBlocker() {
    Dask::UI::UIInputBlockingPanel::Hide();
}

void InputBlockerCallFeedback::ShowErrorAlert(const std::string& message) {
    Dask::UI::UIManager::ShowAlertMessage(Dask::Localization::TextLocalizer::GetString(message),
                                          Dask::UI::AlertType::Error);
}

}  // namespace Game::Account
