/*
 * Holds two live-event tables, one of rewards found by level and one of leaderboard prizes found
 * by rank. Prize text stays as loaded until ListPrizes is first called on a record.
 */
#include "game/core/config/ConfigLiveOps.h"

#include "game/core/data/OrlItemUtils.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;

const std::vector<Column<ConfigLiveOpsRewardRecord>>& ConfigLiveOpsRewardRecord::Columns() {
    using R = ConfigLiveOpsRewardRecord;
    // Built on the first call and kept for the life of the program, because each table holds a
    // reference to it. The order must match the file's columns.
    static const std::vector<Column<R>> columns{
        MakeColumn("Level", &R::Level),
        MakeColumn("CleanPoint", &R::CleanPoint),
        MakeColumn("CumCleanPoint", &R::CumCleanPoint),
        MakeColumn("Gems", &R::Gems),
        MakeColumn("Clovers", &R::Clovers),
        MakeColumn("Skin", &R::Skin),
        MakeColumn("LiveOpsItem1", &R::LiveOpsItem1),
        MakeColumn("GemsPremium", &R::GemsPremium),
        MakeColumn("CloversPremium", &R::CloversPremium),
        MakeColumn("SkinPremium", &R::SkinPremium),
        MakeColumn("LiveOpsItem1Premium", &R::LiveOpsItem1Premium),
    };
    return columns;
}

void ConfigLiveOpsReward::RebuildIndex() {
    // One row per level is expected; a repeat is logged and the first row loaded wins.
    RebuildIndexByField<int32_t>("Level", false);
}
ConfigLiveOpsRewardRecord* ConfigLiveOpsReward::GetByLevel(int level) const {
    return GetRecordByIndex<int32_t>("Level", level);
}

const std::vector<Column<ConfigLeaderboardLiveOpsRecord>>& ConfigLeaderboardLiveOpsRecord::Columns() {
    using R = ConfigLeaderboardLiveOpsRecord;
    static const std::vector<Column<R>> columns{MakeColumn("Rank", &R::Rank),
                                                MakeColumn("Prizes", &R::Prizes)};
    return columns;
}

// Text that does not parse gives an empty list, which is kept like any other result, so parsing is
// not retried. Callers share the returned list, and their changes to it persist.
std::vector<OrlItem>& ConfigLeaderboardLiveOpsRecord::ListPrizes() {
    if (!_listPrizes)
        _listPrizes = OrlItemUtils::ParseStringToListItem(Prizes).value_or(std::vector<OrlItem>{});
    return *_listPrizes;
}

void ConfigLeaderboardLiveOps::RebuildIndex() {
    RebuildIndexByField<int32_t>("Rank", false);
}
// Matches the exact rank and returns null when no row has it.
ConfigLeaderboardLiveOpsRecord* ConfigLeaderboardLiveOps::GetByRank(int rank) const {
    return GetRecordByIndex<int32_t>("Rank", rank);
}

}  // namespace Orl::Config
