/*
 * Describes two event tables, one of reward rows found by level and one of prize rows found by
 * rank. Each record type lists its own columns for the table base class, and each table overrides
 * RebuildIndex to provide the index its lookup uses. A leaderboard row also carries its parsed
 * prize list.
 */
#pragma once
// The live event's reward levels and its leaderboard prizes.
#include <optional>

#include "game/core/config/ConfigDataTable.h"
#include "game/core/data/OrlItem.h"

namespace Orl::Config {

class ConfigLiveOpsRewardRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigLiveOpsRewardRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigLiveOpsRewardRecord>>& Columns();

    int32_t Level = 0;
    int32_t CleanPoint = 0;
    int32_t CumCleanPoint = 0;
    int32_t Gems = 0;
    int32_t Clovers = 0;
    int32_t Skin = 0;
    int32_t LiveOpsItem1 = 0;
    int32_t GemsPremium = 0;
    int32_t CloversPremium = 0;
    int32_t SkinPremium = 0;
    int32_t LiveOpsItem1Premium = 0;
};

class ConfigLiveOpsReward : public Brisko::ConfigSystem::ConfigDataTable<ConfigLiveOpsRewardRecord> {
public:
    using ConfigDataTable::GetIndexField;
    void RebuildIndex() override;
    ConfigLiveOpsRewardRecord* GetByLevel(int level) const;
    // Hides the base class's template of the same name, so the using-declaration above is needed
    // for this call to find it. The key type and the text "Level" must match the index that was
    // built.
    const IndexField<int32_t>* GetIndexField() const { return GetIndexField<int32_t>("Level"); }
};

class ConfigLeaderboardLiveOpsRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigLeaderboardLiveOpsRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigLeaderboardLiveOpsRecord>>& Columns();

    int32_t Rank = 0;
    std::string Prizes;

    // Parsed once and kept: every caller gets the same list.
    std::vector<OrlItem>& ListPrizes();

private:
    // Holds no value until the first parse, which keeps "not parsed yet" distinct from a parsed
    // list that is empty.
    std::optional<std::vector<OrlItem>> _listPrizes;
};

class ConfigLeaderboardLiveOps
    : public Brisko::ConfigSystem::ConfigDataTable<ConfigLeaderboardLiveOpsRecord> {
public:
    void RebuildIndex() override;
    ConfigLeaderboardLiveOpsRecord* GetByRank(int rank) const;
};

}  // namespace Orl::Config
