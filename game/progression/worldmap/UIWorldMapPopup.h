#pragma once
// The world map: a scrolling list of one slot per configured world, the slots alternating sides
// (row templates "WorldMapItemLeft" and "WorldMapItemRight", left first). A reachable world is
// entered from its slot; the travel saves the current world, closes the map and loads the chosen
// world's level.
#include <functional>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/model/GameModel.h"
#include "game/progression/worldmap/IWorldTravel.h"
#include "game/progression/worldmap/WorldMapItem.h"
#include "game/ui/UIPopupOrl.h"
#include "kit/core/seams/Seam.h"
#include "platform/ui/RecyclingListView.h"

namespace Game {
class GameManager;
}

namespace Game::Progression {

class UIWorldMapPopup : public Game::UI::UIPopupOrl {
public:
    // The first showing sets the list up with one row per world; later showings refill the rows.
    void InitWorldMap();
    // The slots in sight, in list order.
    std::vector<Platform::Handle<WorldMapItem>> Slots() const;

    // World n can be entered: n is 1, or the elevator of world n - 1 is bought, or world n - 1
    // has been reset for prestige at least once.
    static bool IsReachable(const Game::Domain::GameModel& model, int world);
    // The requirement the slot's tap checks (world 1 needs its own elevator or a reset).
    static bool CanEnter(const Game::Domain::GameModel& model, int world);

    // The level reload and the prestige card the map travels through.
    static Dask::Core::Seam<IWorldTravel> Travel;
    void TravelTo(int world);
    // Entering a world opens its prestige card; false when the build has no card, and the slot
    // then travels at once.
    bool ShowPrestigeCard(int world);

    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    // The list's row provider: fills the slot of world entry index.
    void SetupSlot(int index, Platform::GameObject* row);

    Platform::Handle<Platform::UI::RecyclingListView> _listView;
    bool _initialized = false;
};

}  // namespace Game::Progression
