#pragma once
// The supply stations of the level and the staff speed buff, as far as the registry reads them.
#include <map>
#include <vector>

#include "game/core/data/InventoryType.h"

namespace Game::Level {

class ItemUtilityView;

class UtilityController {
public:
    virtual ~UtilityController() = default;

    int RemainBuffSpeedStaffTime = 0;
    std::map<Game::Config::InventoryType, std::vector<ItemUtilityView*>> Stations;

    // Applies the staff speed buff to every cleaner and loader.
    virtual void GetBuffedSpeedStaff() {}
};

}  // namespace Game::Level
