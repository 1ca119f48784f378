#pragma once
// The animations a character plays, by the name the animator records.
#include <string_view>

namespace Game::Level {

enum class AnimationType : int {
    Idle = 0,
    Walk = 1,
    Sit = 2,
    Sleep = 3,
    Bath = 4,
    Clean = 5,
    Reception = 6,
    Throw = 7,
    IdleToilet = 8,
    Skate = 9,
    UnicornRun = 10,
    UnicornIdle = 11,
    Jump = 12,
    Swim = 13,
    Make = 14
};

std::string_view AnimationName(AnimationType type);

}  // namespace Game::Level
