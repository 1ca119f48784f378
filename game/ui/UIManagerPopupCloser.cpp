/*
 * Carries a close request, given as a popup's name, from the game's IPopupCloser interface to the
 * UI manager.
 */
#include "game/ui/UIManagerPopupCloser.h"

#include "kit/ui/UIManager.h"

namespace Game::UI {

void UIManagerPopupCloser::HidePopup(const std::string& name) {
    Dask::UI::UIManager::HidePopup(name, false);
}

}  // namespace Game::UI
