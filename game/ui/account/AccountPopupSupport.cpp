/*
 * Helpers the account popups share, working through the player data manager and the popup manager
 * and tolerating either a missing manager instance or a popup that is not visible.
 */
#include "game/ui/account/AccountPopupSupport.h"

#include "kit/core/Log.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIPopup.h"
#include "platform/engine/Application.h"

namespace Game::Account {

void QuitAfterDeletedAccount() {
    auto* owner = PlayerDataManager::Instance();
    if (owner && owner->QuitApplication) {
        // The hook replaces the engine's quit: returning here keeps Application::Quit from running
        // as well.
        owner->QuitApplication();
        return;
    }
    Platform::Application::Quit();
}

void ClosePopupIfVisible(const std::string& popupName) {
    if (Dask::UI::UIManager::GetVisiblePopup(popupName)) Dask::UI::UIManager::HidePopup(popupName);
}

PlayerDataManager* SignInOwner(const char* who) {
    auto* owner = PlayerDataManager::Instance();
    if (!owner) Log::Error(std::string("[") + who + "] no player data manager: nothing to sign in with");
    return owner;
}

}  // namespace Game::Account
