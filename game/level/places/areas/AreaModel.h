#pragma once
// A numbered area of a world: its price, the hotel level it waits for, the rewarded ads that can
// settle it, and nothing to upgrade.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class AreaModel : public EntityModel {
public:
    AreaModel(std::string id, int lvl, const Game::Config::AreaConfig& config);
    const Game::Config::AreaConfig& Config() const { return _config; }
    int GetLvlLength() const override { return 0; }

    // How many ads settle the whole area (its ad stages).
    int RequiredAds = 0;

private:
    Game::Config::AreaConfig _config;
};

}  // namespace Game::Level
