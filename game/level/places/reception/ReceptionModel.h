#pragma once
// The reception's state: how many receptionists its level has, how long a check-in takes, the cap
// of its cash and its level table.
#include <vector>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class ReceptionModel : public EntityModel {
public:
    ReceptionModel(std::string id, int lvl, Orl::EntityType type, const Game::Config::ReceptionConfig& config,
                   float priceMultiplier = 1.0f);

    int ReceptionistCount = 0;
    float UnitProceedTime = 1.0f;
    int MaxCash = 50000;
    std::vector<Game::Config::ReceptionLvlConfig> Lvls;
    int ItemsToShow = 1;

    int GetLvlLength() const override { return static_cast<int>(Lvls.size()); }
    void GetUpdatedValues() override;

private:
    float _priceMultiplier = 1.0f;
};

}  // namespace Game::Level
