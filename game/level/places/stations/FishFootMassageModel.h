#pragma once
// The foot massage's model: its look, how long a guest sits, what it pays and how long a used seat
// takes to clean. No upgrade levels.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class FishFootMassageModel : public EntityModel {
public:
    FishFootMassageModel(std::string id, int lvl, Orl::EntityType type,
                         const Game::Config::FishFootMassageConfig& config, int visualIndex)
        : EntityModel(std::move(id), lvl, type) {
        Area = config.Area;
        initPricePurchase = PricePurchase = config.PricePurchase;
        TargetPurchaseValue = config.TargetPurchaseProgress;
        PurchaseProgressReward = config.PurchaseProgressReward;
        StayFee = config.StayFee;
        StayDuration = config.StayDuration;
        CleaningTime = config.CleaningTime;
        VisualIndex = visualIndex;
        UpdateModel();
    }

    int VisualIndex = 0;
    float StayDuration = 3;
    int StayFee = 0;
    float CleaningTime = 0;
};

}  // namespace Game::Level
