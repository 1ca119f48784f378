#pragma once
// The model of a toilet block, sauna or tea room: its look, how long a guest stays in a cabin and
// what it pays. No upgrade levels: it is maxed once built.
#include "game/core/config/FacilityConfigs.h"
#include "game/level/places/entities/EntityModel.h"

namespace Game::Level {

class ToiletModel : public EntityModel {
public:
    ToiletModel(std::string id, int lvl, Orl::EntityType type, const Game::Config::ToiletConfig& config,
                int visualIndex)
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
