#pragma once
// The hotels list: one slot per world, its picture greyed while the world cannot be reached yet,
// and travel to a reachable world through the prestige information popup.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/ui/Mediator.h"
#include "game/hud/HotelsHudView.h"
#include "kit/ui/UIPopupParam.h"
#include "platform/engine/Color.h"

namespace Game::Domain {
class GameModel;
}

namespace Game {
class GameManager;
}

namespace Game::UI {

// What the prestige information popup is opened with: the world to go to, and how to close the
// list once the travel starts.
struct PrestigeInfoParam : Dask::UI::UIPopupParam {
    int HotelScreenIndex = 0;
    std::function<void()> OnLoadMoorvale;
};

class HotelsHudMediator : public Game::Core::UI::Mediator<HotelsHudView> {
public:
    // The list's item factory: fills the slot row of this index.
    void OnGetItemByIndex(int index, Platform::GameObject* row);
    void OnSlotClick(int sceneIndex);
    void OnClose();
    Game::GameManager* LevelManager() const;

    // World s can be reached when world s-1's elevator to it is bought or world s-1 was prestiged.
    // For the list world 1 is always reachable; a click on world 1 tests world 1's own elevator 2.
    static bool IsReachable(const Game::Domain::GameModel& model, int world);
    static bool IsReachableForList(const Game::Domain::GameModel& model, int world);
    // The level a locked world asks for: the level count of the world before it, plus one.
    static int RequiredLevel(const std::vector<Game::Config::HotelConfig>& hotels, int world);
    // L = 0.587 G + 0.299 R + 0.114 B per pixel, alpha kept; rows in order. Runs on a worker task.
    static std::vector<Platform::Color32> GrayScalePixels(const std::vector<Platform::Color32>& pixels);

protected:
    void Show() override;
    void Hide() override;

private:
    bool _listInitialized = false;
};

}  // namespace Game::UI
