/*
 * Carries out the map's two travel requests through the player data manager and the UI manager,
 * keeping no state of its own.
 */
#include "game/progression/worldmap/WorldMapTravel.h"

#include "game/account/PlayerDataManager.h"
#include "game/hud/HotelsHudMediator.h"
#include "kit/ui/UIManager.h"

namespace Game::Progression {

void WorldMapTravel::ReloadLevel() {
    if (auto* data = Game::Account::PlayerDataManager::Instance()) data->ReloadLevelState();
}

bool WorldMapTravel::OpenPrestigeCard(int world, std::function<void()> onLoad) {
    // Checked before the parameter is built; the false answer makes the slot travel at once.
    if (!Dask::UI::UIManager::HasPopupInDatabase("PrestigeInfo")) return false;
    auto param = std::make_shared<Game::UI::PrestigeInfoParam>();
    param->HotelScreenIndex = world;
    param->OnLoadMoorvale = std::move(onLoad);
    return Dask::UI::UIManager::ShowPopup("PrestigeInfo", param);
}

}  // namespace Game::Progression
