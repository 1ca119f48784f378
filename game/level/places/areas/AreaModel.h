#pragma once
// A numbered area of a world: its price, the hotel level it waits for, and nothing to upgrade.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class AreaModel : public EntityModel {
public:
    AreaModel(std::string id, int lvl, const Game::Config::AreaConfig& config);
    const Game::Config::AreaConfig& Config() const { return _config; }
    int GetLvlLength() const override { return 0; }

private:
    Game::Config::AreaConfig _config;
};

}  // namespace Game::Level
