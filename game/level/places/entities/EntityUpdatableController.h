#pragma once
// The two tests every place's states ask before showing a buy or upgrade spot.
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class EntityUpdatableController {
public:
    virtual ~EntityUpdatableController() = default;

    static bool IsUpdatable(bool isMaxed, int currentProgress, int targetUpdateProgress) {
        return Game::Level::IsUpdatable(isMaxed, currentProgress, targetUpdateProgress);
    }
    static bool IsPurchasable(bool isAreaPurchased, int currentValue, int targetValue) {
        return isAreaPurchased && currentValue >= targetValue;
    }
};

}  // namespace Game::Level
