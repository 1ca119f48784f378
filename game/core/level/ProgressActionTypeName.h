/*
 * Turns a progress action code into its text by a plain switch, so a code added to the enum needs
 * a case here as well.
 */
#pragma once
// A progress action's member name, as analytics sends it.
#include "game/core/level/LevelEnums.h"

namespace Game {

inline const char* ProgressActionTypeName(ProgressActionType type) {
    switch (type) {
        case ProgressActionType::RoomUnlock:
            return "RoomUnlock";
        case ProgressActionType::RoomUpgrade:
            return "RoomUpgrade";
        case ProgressActionType::SaunaUnlock:
            return "SaunaUnlock";
        case ProgressActionType::ToiletUnlock:
            return "ToiletUnlock";
        case ProgressActionType::GarageUnlock:
            return "GarageUnlock";
        case ProgressActionType::FishFootMassageUnlock:
            return "FishFootMassageUnlock";
        case ProgressActionType::RestaurantUnlock:
            return "RestaurantUnlock";
        // Catches Unknown and a number outside the enum, such as one cast from an int, so the
        // caller gets a valid string instead of null.
        default:
            return "Unknown";
    }
}

}  // namespace Game
