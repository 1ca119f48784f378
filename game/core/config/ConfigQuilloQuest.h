/*
 * Declares the quest row and the table that finds it by id. The row keeps its reward amounts as
 * plain columns and offers them as items through ListRewards, which stores the list in the row so
 * that later calls share it.
 */
#pragma once
// The partner-platform quests of the wallet feature.
#include <optional>

#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/QuestProp.h"
#include "game/core/config/QuilloQuestClaimTime.h"
#include "game/core/config/QuilloQuestType.h"
#include "game/core/data/OrlItem.h"

namespace Orl::Config {

class ConfigQuilloQuestRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigQuilloQuestRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigQuilloQuestRecord>>& Columns();

    int32_t Id = 0;
    QuilloQuestType Type = QuilloQuestType::Social;
    QuilloQuestClaimTime Time = QuilloQuestClaimTime::Once;
    // A double, unlike the whole-number Gem, so a quest can grant a fraction of a point.
    double VyPoint = 0;
    int32_t Gem = 0;
    std::string DescriptionKey;
    int32_t Available = 0;
    QuestProp Property = QuestProp::None;

    // The points item then the gem item, both always present.
    std::vector<OrlItem>& ListRewards();

private:
    // Empty until ListRewards first runs. Later edits to VyPoint or Gem do not reach a list
    // already built here.
    std::optional<std::vector<OrlItem>> _listRewards;
};

class ConfigQuilloQuest : public Brisko::ConfigSystem::ConfigDataTable<ConfigQuilloQuestRecord> {
public:
    void RebuildIndex() override;
    ConfigQuilloQuestRecord* GetById(int id) const;
};

}  // namespace Orl::Config
