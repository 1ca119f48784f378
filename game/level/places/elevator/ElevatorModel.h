#pragma once
// The elevator's model: the area it stands in, the hotel level it waits for, its price (after the
// world's prestige price multiplier) and the number of the world it leads on to. No upgrades.
#include <string>

#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class ElevatorModel : public EntityModel {
public:
    ElevatorModel(std::string id, int lvl, Orl::EntityType type, const Game::Config::ElevatorConfig& config,
                  int nextHotel);
    int NextHotel = 0;
    int GetLvlLength() const override { return 0; }
    void GetUpdatedValues() override {}
};

}  // namespace Game::Level
