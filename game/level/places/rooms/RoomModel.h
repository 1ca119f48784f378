#pragma once
// A guest room's model: its configuration record, its level's prices and targets, its fees, its
// interior look.
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class RoomModel : public EntityModel {
public:
    RoomModel(std::string id, int lvl, const Game::Config::RoomConfig& config, int visualIndex);

    const Game::Config::RoomConfig& Config() const { return _config; }
    int VisualIndex = 0;
    // Of the current level: seconds of cleaning, and the fees after the remote and prestige
    // multipliers (worked out again each time a guest enters).
    float CleaningTime = 0;
    int StayFee = 0;
    float StayDuration = 0;
    int EntranceFee = 0;
    int EntranceFeeAds = 0;
    const std::vector<Game::Config::RoomLvlConfig>& Lvls() const { return _config.Lvls; }

    int GetLvlLength() const override { return static_cast<int>(_config.Lvls.size()); }
    void GetUpdatedValues() override;
    // The fees of the current level with today's multipliers.
    void UpdateFees();
    // The level's fees (the first level's when Lvl is out of the table).
    const Game::Config::RoomLvlConfig* CurrentLvl() const;
    // A float product as a whole number: truncated toward zero, clamped to the int range first.
    static int ToInt(double value);

private:
    Game::Config::RoomConfig _config;
};

}  // namespace Game::Level
