#pragma once
// The prestige figures the level reads (levels shifted by resets, price multipliers), from the
// saved reset counts and the worlds' level counts. A world reset n times counts its levels from
// n x its level count; until the prestige rewards exist the multipliers are 1.
#include "game/core/config/GameConfig.h"
#include "game/core/model/GameModel.h"

namespace Game::Progression {

class PrestigeFigures {
public:
    // The world's LevelCount from the configuration; 0 for a world it does not list.
    static int LevelCount(const Game::Config::GameConfig& config, int world);
    // The saved level plus the level count times the resets.
    static int GetPrestigeLevel(const Game::Domain::GameModel& model, const Game::Config::GameConfig& config,
                                int world);
    // A level requirement as the player sees it after the world's resets.
    static int GetRequiredPrestigeLevelByLevel(const Game::Domain::GameModel& model,
                                               const Game::Config::GameConfig& config, int world, int level);
    static float GetCurrentWorldPriceMultiplier() { return 1.0f; }
    static float GetCurrentWorldFeeMultiplier() { return 1.0f; }
};

}  // namespace Game::Progression
