#pragma once
// The room-upgrade HUD's texts: the level shown over the decor slots and the progress entry booked
// when the HUD closes.
#include <string>

namespace Game::UI {

class RoomUpgradeHudMediator {
public:
    // "room_{number}_area_{area}_lvl_{level}".
    static std::string EntityId(int number, int area, int level);
    // "Level " and the level shown to the player (one above the stored one).
    static std::string LevelText(int storedLevel);
};

}  // namespace Game::UI
