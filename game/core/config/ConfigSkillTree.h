#pragma once
// The skill tree: one global ladder of levels with the cumulative buffs up to each.
#include "game/core/config/ConfigDataTable.h"

namespace Orl::Config {

class ConfigSkillTreeRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigSkillTreeRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigSkillTreeRecord>>& Columns();
    static std::vector<std::string> GetLstVariables();

    int32_t Level = 0;
    int32_t RequirementPoint = 0;
    int32_t CumPoint = 0;
    int32_t CumIncome = 0;
    int32_t CumSpd = 0;
    int32_t CumTransferProduct = 0;
    int32_t CumCashCollectRadius = 0;
    int32_t CumTipIncome = 0;
    int32_t CumCleanSpd = 0;
    int32_t CumCleanRadius = 0;
    // "type_value": the upgrade kind and amount this level adds.
    std::string Upgrade;
};

class ConfigSkillTree : public Brisko::ConfigSystem::ConfigDataTable<ConfigSkillTreeRecord> {
public:
    using ConfigDataTable::GetIndexField;
    void RebuildIndex() override;
    ConfigSkillTreeRecord* GetByLevel(int level) const;
    const IndexField<int32_t>* GetIndexField() const { return GetIndexField<int32_t>("Level"); }
};

}  // namespace Orl::Config
