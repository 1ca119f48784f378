/*
 * Loads the fund steps, picks out one world's steps of one pack type and totals their rewards. The
 * totals work on the list that GetHotelFundOfType returns.
 */
#include "game/core/config/ConfigFund.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = FundPackLevel;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("Level", &R::Level),   MakeColumn("Coin", &R::Coin),
        MakeColumn("Gem", &R::Gem),       MakeColumn("Clover", &R::Clover),
        MakeColumn("SkinId", &R::SkinId), MakeColumn("PackType", &R::PackType),
        MakeColumn("Hotel", &R::Hotel),
    };
    return columns;
}

void ConfigFund::RebuildIndex() {
    // PackType is an enumeration keyed here by its number. Many steps share a pack type or a
    // world, so repeats are expected and not logged.
    RebuildIndexByField<int32_t>("PackType", true);
    RebuildIndexByField<int32_t>("Hotel", true);
}

// Keeps load order and gives an empty list for an unknown world. The table still owns the steps.
std::vector<R*> ConfigFund::GetHotelFundOfType(int hotel, FundPackType packType) const {
    std::vector<R*> steps;
    if (const auto* world = GetRecordsByIndex<int32_t>("Hotel", hotel))
        for (R* step : *world)
            if (step->PackType == packType) steps.push_back(step);
    return steps;
}

namespace {
// Takes a member pointer so that one loop serves the three totals; no steps gives 0.
template <class Field>
int Sum(const std::vector<R*>& steps, Field field) {
    int64_t sum = 0;
    for (const R* step : steps) sum += step->*field;
    return static_cast<int>(sum);
}
}  // namespace

int ConfigFund::GetPackCoinSumOfType(const std::vector<R*>& steps) {
    return Sum(steps, &R::Coin);
}
int ConfigFund::GetPackGemSumOfType(const std::vector<R*>& steps) {
    return Sum(steps, &R::Gem);
}
int ConfigFund::GetPackCloverSumofType(const std::vector<R*>& steps) {
    return Sum(steps, &R::Clover);
}

}  // namespace Orl::Config
