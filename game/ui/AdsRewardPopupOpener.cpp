/*
 * Packs the bonus kind and close callback into a popup parameter and returns whatever the UI
 * manager's ShowPopup reports.
 */
#include "game/ui/AdsRewardPopupOpener.h"

#include "game/ui/UIAdsRewardPopup.h"
#include "kit/ui/UIManager.h"

namespace Game::UI {

bool AdsRewardPopupOpener::Open(Game::Level::BonusViewType type, Closed closed) {
    auto param = std::make_shared<UIAdsRewardPopup::Param>();
    param->BonusType = type;
    param->OnCloseCallback = std::move(closed);
    return Dask::UI::UIManager::ShowPopup("AdsRewards", param);
}

}  // namespace Game::UI
