#pragma once
// A guest room's model: its configuration record, its level's prices and targets, its interior look.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class RoomModel : public EntityModel {
public:
    RoomModel(std::string id, int lvl, const Game::Config::RoomConfig& config, int visualIndex);

    const Game::Config::RoomConfig& Config() const { return _config; }
    int VisualIndex = 0;

    int GetLvlLength() const override { return static_cast<int>(_config.Lvls.size()); }
    void GetUpdatedValues() override;
    // The level's fees (the first level's when Lvl is out of the table).
    const Game::Config::RoomLvlConfig* CurrentLvl() const;

private:
    Game::Config::RoomConfig _config;
};

}  // namespace Game::Level
