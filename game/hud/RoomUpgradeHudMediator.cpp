#include "game/hud/RoomUpgradeHudMediator.h"

namespace Game::UI {

std::string RoomUpgradeHudMediator::EntityId(int number, int area, int level) {
    return "room_" + std::to_string(number) + "_area_" + std::to_string(area) + "_lvl_" +
           std::to_string(level);
}

std::string RoomUpgradeHudMediator::LevelText(int storedLevel) {
    return "Level " + std::to_string(storedLevel + 1);
}

}  // namespace Game::UI
