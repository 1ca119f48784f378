#pragma once
// The prestige figures the level, the HUD and the world map read: a world's level as the player
// counts it across its resets, the level a place's requirement stands for in the current cycle, and
// the current world's price and fee multipliers. It reads everything through the level's GameModel
// and GameConfig and keeps nothing of its own.
// Until the prestige feature brings its reset ladders (rewards, idle cash, passive upgrades), no
// world has a ladder row, so both multipliers are 1; the level shifts already follow the saved reset
// counts.
#include "game/core/config/GameConfig.h"
#include "game/core/model/GameModel.h"
#include "kit/utils/ManualSingletonMono.h"

namespace Game::Progression {

class PrestigeManager : public Dask::Utils::ManualSingletonMono<PrestigeManager> {
public:
    // The world's saved level plus its level count times its resets; 1 with no level in play.
    int GetPrestigeLevel(int world) const;
    // The level plus the world's level count times its resets; the level itself with none in play.
    int GetRequiredPrestigeLevelByLevel(int world, int level) const;
    float GetCurrentWorldPriceMultiplier() const;
    float GetCurrentWorldFeeMultiplier() const;

    // The world's LevelCount from the configuration; 0 for a world it does not list.
    static int LevelCount(const Game::Config::GameConfig& config, int world);
};

}  // namespace Game::Progression
