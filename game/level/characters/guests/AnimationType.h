#pragma once
// The animations a character plays; the animator's states carry exactly these names.
#include <string_view>

namespace Game::Level {

enum class AnimationType : int {
    Run = 0,
    Walk = 1,
    Idle = 2,
    Sleep = 3,
    Clean = 4,
    Toilet = 5,
    Reception = 6,
    Carry = 7,
    Sit = 8,
    Make = 9,
    Jump = 10,
    SitSauna = 11,
    UnicornIdle = 12,
    UnicornRun = 13,
    Skate = 14,
    Eat = 15,
    Swim = 16
};

std::string_view AnimationName(AnimationType type);

}  // namespace Game::Level
