#include "game/progression/PrestigeManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "platform/engine/GameObject.h"

namespace Game::Progression {

REGISTER_COMPONENT(PrestigeManager);

namespace {

const Game::GameManager* Level() {
    const auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    return gm && gm->Model ? gm : nullptr;
}

// A level moved up by whole cycles; a junk reset count moves nothing and nothing overflows.
int Shifted(int level, int count, int resets) {
    const int64_t v = static_cast<int64_t>(level) + static_cast<int64_t>(count) * std::max(resets, 0);
    return static_cast<int>(std::clamp<int64_t>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

int PrestigeManager::LevelCount(const Game::Config::GameConfig& config, int world) {
    for (const auto& h : config.Hotels)
        if (h.SceneIndex == world) return h.LevelCount;
    return 0;
}

int PrestigeManager::GetPrestigeLevel(int world) const {
    const auto* gm = Level();
    if (!gm) return 1;
    const auto& model = *gm->Model;
    return Shifted(model.LoadLvlBySceneIndex(world), LevelCount(gm->Config(), world),
                   model.GetPrestigeResetTimes(world));
}

int PrestigeManager::GetRequiredPrestigeLevelByLevel(int world, int level) const {
    const auto* gm = Level();
    if (!gm) return level;
    return Shifted(level, LevelCount(gm->Config(), world), gm->Model->GetPrestigeResetTimes(world));
}

float PrestigeManager::GetCurrentWorldPriceMultiplier() const {
    return 1.0f;
}

float PrestigeManager::GetCurrentWorldFeeMultiplier() const {
    return 1.0f;
}

}  // namespace Game::Progression
