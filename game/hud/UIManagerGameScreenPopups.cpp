#include "game/hud/UIManagerGameScreenPopups.h"

#include "kit/ui/UIManager.h"

namespace Game::UI {

bool UIManagerGameScreenPopups::Open(const std::string& popupName, Dask::UI::UIPopupParamPtr param) {
    // A popup the database lacks is logged by the popup manager and nothing opens.
    return Dask::UI::UIManager::ShowPopup(popupName, std::move(param));
}

}  // namespace Game::UI
