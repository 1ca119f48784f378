#pragma once
// Placeholder of the player's progress model: the current world and the few per-key values that
// start-up and the play state read, kept in the device key-value store.
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfig.h"

namespace Game::Domain {

class GameModel {
public:
    int Cash = 0;
    int Cash2 = 0;
    int Gem = 0;
    int Clover = 0;
    int Hotel = 0;
    bool IsMilestoneRewardClaimed = false;

    static inline const Game::Config::GameConfig* Config = nullptr;

    // Reads the record "model"; a new player starts in the configured default world.
    static std::shared_ptr<GameModel> Load(const Game::Config::GameConfig& config);
    void Save() const;

    void AddLoadedWorldList(int world) const;
    std::vector<int> GetLoadedWorldList() const;
    int LoadProgress() const;
    int LoadLvl() const;
};

}  // namespace Game::Domain
