/*
 * Turns a room's configuration record into the prices, targets and fees of its level, scaled by
 * the prestige and remote multipliers. GetUpdatedValues brings the level numbers into the table's
 * range before it reads prices and fees, while UpdateFees can run alone when only the multipliers
 * may have changed. Each scaled amount passes through ToInt, so a huge product ends at the int
 * limit.
 */
#include "game/level/places/rooms/RoomModel.h"

#include <climits>
#include <cmath>

#include "game/core/util/OrlUtil.h"
#include "game/progression/PrestigeManager.h"
#include "kit/core/Log.h"

namespace Game::Level {

namespace {
// A room read without the prestige manager (tools, tests) is priced as in a world never reset.
float PriceMultiplier() {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    return prestige ? prestige->GetCurrentWorldPriceMultiplier() : 1.0f;
}
float FeeMultiplier() {
    const auto* prestige = Game::Progression::PrestigeManager::Instance();
    return prestige ? prestige->GetCurrentWorldFeeMultiplier() : 1.0f;
}
}  // namespace

int RoomModel::ToInt(double value) {
    // NaN must be caught first: it fails both comparisons below, and casting it to int is
    // undefined. Otherwise 2.9 gives 2, -2.9 gives -2 and 3e9 gives 2147483647.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

RoomModel::RoomModel(std::string id, int lvl, const Game::Config::RoomConfig& config, int visualIndex)
    : EntityModel(std::move(id), lvl, Orl::EntityType::Room), VisualIndex(visualIndex), _config(config) {
    StayDuration = config.StayDuration;
    Area = config.Area;
    TargetPurchaseValue = config.TargetPurchaseProgress;
    PurchaseProgressReward = config.PurchaseProgressReward;
    UpdateProgressReward = config.UpdateProgressReward;
    initPricePurchase = PricePurchase = ToInt(static_cast<float>(config.PricePurchase) * PriceMultiplier());
    UpdateModel();
}

void RoomModel::GetUpdatedValues() {
    const int count = GetLvlLength();
    if (count == 0) {
        // With no levels only the upgrade price is reset; the target, cleaning time and fees keep
        // their values.
        initPriceUpdate = PriceUpdate = 0;
        return;
    }
    // A saved level beyond the table keeps the top level rather than falling back to the first.
    if (Lvl > count - 1) {
        Game::Log::Warning("[RoomModel] Lvl (" + std::to_string(Lvl) + ") exceeds Lvls.Length (" +
                           std::to_string(count) + "), capping to " + std::to_string(count - 1));
        // With 4 levels, a saved Lvl of 6 becomes 3 and counts as maxed.
        Lvl = count - 1;
        IsMaxed = true;
    }
    if (LvlNext > count - 1) {
        Game::Log::Warning("[RoomModel] LvlNext (" + std::to_string(LvlNext) + ") exceeds Lvls.Length (" +
                           std::to_string(count) + "), capping to " + std::to_string(count - 1));
        LvlNext = count - 1;
    }
    // A negative number cast to size_t would index far beyond the table.
    if (LvlNext < 0) LvlNext = 0;
    const auto& next = _config.Lvls[static_cast<size_t>(LvlNext)];
    TargetUpdateProgress = next.TargetUpdateProgress;
    // The upgrade price and target come from the next level's record, the cleaning time and fees
    // below from the current one.
    initPriceUpdate = PriceUpdate = ToInt(PriceMultiplier() * static_cast<float>(next.PriceUpdate));
    if (const auto* lvl = CurrentLvl()) CleaningTime = lvl->CleaningTime;
    UpdateFees();
}

void RoomModel::UpdateFees() {
    const auto* lvl = CurrentLvl();
    if (!lvl) return;
    const float fee = FeeMultiplier();
    // The remote multipliers are per world; a room read outside a level (tools, tests) takes none.
    const bool inLevel = Orl::OrlUtil::Level->CurrentGameManager() != nullptr;
    const float stay = inLevel ? Orl::OrlUtil::GetStayFeemultiplier() : 1.0f;
    // The product is truncated once, at the end: 0.5 x 25 x 3 = 37.5 gives 37, where truncating
    // after the first step would give 36.
    StayFee = ToInt(stay * static_cast<float>(lvl->StayFee) * fee);
    const float entrance = inLevel ? Orl::OrlUtil::GetEntranceFeemultiplier() : 1.0f;
    EntranceFee = ToInt(entrance * static_cast<float>(lvl->EntranceFee) * fee);
    EntranceFeeAds = ToInt(entrance * static_cast<float>(lvl->EntranceFeeAds) * fee);
}

const Game::Config::RoomLvlConfig* RoomModel::CurrentLvl() const {
    if (_config.Lvls.empty()) return nullptr;
    // GetUpdatedValues caps a level that is too high before asking, so from there only a negative
    // Lvl falls back to entry 0.
    const int i = Lvl >= 0 && Lvl < GetLvlLength() ? Lvl : 0;
    return &_config.Lvls[static_cast<size_t>(i)];
}

}  // namespace Game::Level
