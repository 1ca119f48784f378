#pragma once
// The restaurant's model: its price and purchase state, how long a guest eats and the fee per dish.
// No prestige scaling and no upgrade levels.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class RestaurantModel : public EntityModel {
public:
    RestaurantModel(std::string id, int lvl, Orl::EntityType type,
                    const Game::Config::RestaurantConfig& config, int visualIndex)
        : EntityModel(std::move(id), lvl, type) {
        Area = config.Area;
        initPricePurchase = PricePurchase = config.PricePurchase;
        TargetPurchaseValue = config.TargetPurchaseProgress;
        PurchaseProgressReward = config.PurchaseProgressReward;
        StayFee = config.StayFee;
        StayDuration = config.StayDuration;
        VisualIndex = visualIndex;
        UpdateModel();
    }

    int VisualIndex = 0;
    float StayDuration = 3;
    int StayFee = 0;
};

}  // namespace Game::Level
