#pragma once
// Names of the game-screen views, opened by the member's name.
#include <string>

namespace Game::UI {

enum class UIViewName { None = -1, GamePlay = 0, RoomUpgrade = 1 };

inline std::string ToString(UIViewName name) {
    switch (name) {
        case UIViewName::None:
            return "None";
        case UIViewName::GamePlay:
            return "GamePlay";
        case UIViewName::RoomUpgrade:
            return "RoomUpgrade";
    }
    return {};
}

}  // namespace Game::UI
