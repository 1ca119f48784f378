/*
 * Fills an area's model from its configuration, scaling the price once, when the model is built;
 * the starting price and the price still owed begin equal.
 */
#include "game/level/places/areas/AreaModel.h"

#include <climits>
#include <cmath>

#include "game/progression/PrestigeManager.h"

namespace Game::Level {

namespace {
// The prestige-scaled price, truncated and kept inside the int range.
int ScaledPrice(int price) {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    const float multiplier = prestige ? prestige->GetCurrentWorldPriceMultiplier() : 1.0f;
    const double v = std::trunc(static_cast<double>(multiplier * static_cast<float>(price)));
    // Casting a NaN or an out-of-range double to int is undefined, so those cases are settled
    // first. A price of 333 at multiplier 1.5 gives 499.5, kept as 499.
    if (std::isnan(v) || v <= 0) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}
}  // namespace

AreaModel::AreaModel(std::string id, int lvl, const Game::Config::AreaConfig& config)
    : EntityModel(std::move(id), lvl, Orl::EntityType::Area), _config(config) {
    Area = config.Number;
    initPricePurchase = PricePurchase = ScaledPrice(config.PricePurchase);
    TargetPurchaseValue = config.TargetLvl;
    RequiredAds = config.RequiredAds;
    UpdateModel();
}

}  // namespace Game::Level
