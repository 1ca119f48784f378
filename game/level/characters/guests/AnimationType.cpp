/*
 * Turns an animation type into the name of the animator state to play, through one switch over the
 * enum.
 */
#include "game/level/characters/guests/AnimationType.h"

namespace Game::Level {

// The views point at string literals, so callers may keep them for the whole run. A new enum
// member needs its own case here, spelled exactly as the animator state.
std::string_view AnimationName(AnimationType type) {
    switch (type) {
        case AnimationType::Run:
            return "Run";
        case AnimationType::Walk:
            return "Walk";
        case AnimationType::Idle:
            return "Idle";
        case AnimationType::Sleep:
            return "Sleep";
        case AnimationType::Clean:
            return "Clean";
        case AnimationType::Toilet:
            return "Toilet";
        case AnimationType::Reception:
            return "Reception";
        case AnimationType::Carry:
            return "Carry";
        case AnimationType::Sit:
            return "Sit";
        case AnimationType::Make:
            return "Make";
        case AnimationType::Jump:
            return "Jump";
        case AnimationType::SitSauna:
            return "SitSauna";
        case AnimationType::UnicornIdle:
            return "UnicornIdle";
        case AnimationType::UnicornRun:
            return "UnicornRun";
        case AnimationType::Skate:
            return "Skate";
        case AnimationType::Eat:
            return "Eat";
        case AnimationType::Swim:
            return "Swim";
    }
    // Reached only by a value outside the listed cases, such as a number cast to the enum; 17
    // gives "Idle".
    return "Idle";
}

}  // namespace Game::Level
