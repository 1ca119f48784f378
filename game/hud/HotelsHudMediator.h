#pragma once
// The hotels list: one slot per world, its picture greyed while the world cannot be reached yet.
// What decides a slot (reachability, the level a locked world asks for, the greyscale copy) lives
// here as plain functions; the list view and its slots come with the list-view widgets.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "platform/engine/Color.h"

namespace Game::Domain {
class GameModel;
}

namespace Game::UI {

class HotelsHudMediator {
public:
    // World s can be reached when world s-1's elevator to it is bought or world s-1 was prestiged.
    // For the list world 1 is always reachable; a click on world 1 tests world 1's own elevator 2.
    static bool IsReachable(const Game::Domain::GameModel& model, int world);
    static bool IsReachableForList(const Game::Domain::GameModel& model, int world);
    // The level a locked world asks for: the level count of the world before it, plus one.
    static int RequiredLevel(const std::vector<Game::Config::HotelConfig>& hotels, int world);
    // L = 0.587 G + 0.299 R + 0.114 B per pixel, alpha kept; rows in order. Runs on a worker task.
    static std::vector<Platform::Color32> GrayScalePixels(const std::vector<Platform::Color32>& pixels);
};

}  // namespace Game::UI
