/*
 * Computes levels as counted across a world's resets. The configuration gives the level count, the
 * model gives the saved level and the resets, and both getters pass them through the same shift. A
 * world the configuration does not list has a count of 0, so resets add nothing to its level.
 */
#include "game/progression/PrestigeFigures.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Game::Progression {

int PrestigeFigures::LevelCount(const Game::Config::GameConfig& config, int world) {
    for (const auto& h : config.Hotels)
        if (h.SceneIndex == world) return h.LevelCount;
    return 0;
}

namespace {
int Shifted(int level, int count, int resets) {
    // Widening before the multiplication keeps the product from overflowing, and a negative reset
    // count adds nothing. Level 5 with 30 levels and 2 resets gives 5 + 60 = 65.
    const int64_t v = static_cast<int64_t>(level) + static_cast<int64_t>(count) * std::max(resets, 0);
    return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}
}  // namespace

int PrestigeFigures::GetPrestigeLevel(const Game::Domain::GameModel& model,
                                      const Game::Config::GameConfig& config, int world) {
    return Shifted(model.LoadLvlBySceneIndex(world), LevelCount(config, world),
                   model.GetPrestigeResetTimes(world));
}

int PrestigeFigures::GetRequiredPrestigeLevelByLevel(const Game::Domain::GameModel& model,
                                                     const Game::Config::GameConfig& config, int world,
                                                     int level) {
    return Shifted(level, LevelCount(config, world), model.GetPrestigeResetTimes(world));
}

}  // namespace Game::Progression
