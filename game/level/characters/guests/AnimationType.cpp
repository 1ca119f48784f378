#include "game/level/characters/guests/AnimationType.h"

namespace Game::Level {

std::string_view AnimationName(AnimationType type) {
    switch (type) {
        case AnimationType::Idle:
            return "Idle";
        case AnimationType::Walk:
            return "Walk";
        case AnimationType::Sit:
            return "Sit";
        case AnimationType::Sleep:
            return "Sleep";
        case AnimationType::Bath:
            return "Bath";
        case AnimationType::Clean:
            return "Clean";
        case AnimationType::Reception:
            return "Reception";
        case AnimationType::Throw:
            return "Throw";
        case AnimationType::IdleToilet:
            return "IdleToilet";
        case AnimationType::Skate:
            return "Skate";
        case AnimationType::UnicornRun:
            return "UnicornRun";
        case AnimationType::UnicornIdle:
            return "UnicornIdle";
        case AnimationType::Jump:
            return "Jump";
        case AnimationType::Swim:
            return "Swim";
        case AnimationType::Make:
            return "Make";
    }
    return "Idle";
}

}  // namespace Game::Level
