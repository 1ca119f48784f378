/*
 * Fills the model from the config and fixes the price once, at construction.
 */
#include "game/level/places/elevator/ElevatorModel.h"

#include "game/progression/PrestigeManager.h"

namespace Game::Level {

ElevatorModel::ElevatorModel(std::string id, int lvl, Orl::EntityType type,
                             const Game::Config::ElevatorConfig& config, int nextHotel)
    : EntityModel(std::move(id), lvl, type), NextHotel(nextHotel) {
    Area = config.Area;
    TargetPurchaseValue = config.TargetLvl;
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    // Without a prestige manager the factor is 1. The product is cut to a whole number: 1001 times
    // 1.5 gives 1501.
    const float price = static_cast<float>(config.PricePurchase) *
                        (prestige ? prestige->GetCurrentWorldPriceMultiplier() : 1.0f);
    initPricePurchase = PricePurchase = static_cast<int>(price);
}

}  // namespace Game::Level
