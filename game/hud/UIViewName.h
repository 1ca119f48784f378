#pragma once
// Names of the game-screen views, opened by the member's name.
#include <string>

namespace Game::UI {

enum class UIViewName { GamePlay = 0 };

inline std::string ToString(UIViewName name) {
    switch (name) {
        case UIViewName::GamePlay:
            return "GamePlay";
    }
    return {};
}

}  // namespace Game::UI
