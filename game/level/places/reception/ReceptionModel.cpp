/*
 * Reads the reception's price, progress target, staff and cash cap from its level table.
 */
#include "game/level/places/reception/ReceptionModel.h"

#include <climits>
#include <cmath>

namespace Game::Level {

ReceptionModel::ReceptionModel(std::string id, int lvl, Orl::EntityType type,
                               const Game::Config::ReceptionConfig& config, float priceMultiplier)
    : EntityModel(std::move(id), lvl, type), Lvls(config.Lvls), _priceMultiplier(priceMultiplier) {
    // Runs here because the table and the multiplier are set only after the base constructor.
    UpdateModel();
}

void ReceptionModel::GetUpdatedValues() {
    if (LvlNext >= 0 && LvlNext < GetLvlLength()) {
        const auto& next = Lvls[static_cast<std::size_t>(LvlNext)];
        TargetUpdateProgress = next.TargetUpdateProgress;
        // Clamped before the cast: a price times a large multiplier must not wrap.
        const double price = std::trunc(static_cast<double>(next.Price) * _priceMultiplier);
        // A price of 25 at multiplier 1.5 gives 37.5, cut to 37; a product of 3 billion becomes
        // INT_MAX.
        initPriceUpdate = PriceUpdate = price >= INT_MAX ? INT_MAX : price <= 0 ? 0 : static_cast<int>(price);
    }
    // Separate from the next level's check, so the top level still gets its own values.
    if (Lvl >= 0 && Lvl < GetLvlLength()) {
        const auto& current = Lvls[static_cast<std::size_t>(Lvl)];
        ReceptionistCount = current.ReceptionistCount;
        MaxCash = current.MaxCash;
    }
}

}  // namespace Game::Level
