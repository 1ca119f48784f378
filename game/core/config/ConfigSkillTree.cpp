/*
 * Binds the skill tree columns to record fields, finds a row by level and lists the column names.
 * The names come from the same column list that describes the record, so a column added there
 * shows up in both.
 */
#include "game/core/config/ConfigSkillTree.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigSkillTreeRecord;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("Level", &R::Level),
        MakeColumn("RequirementPoint", &R::RequirementPoint),
        MakeColumn("CumPoint", &R::CumPoint),
        MakeColumn("CumIncome", &R::CumIncome),
        MakeColumn("CumSpd", &R::CumSpd),
        MakeColumn("CumTransferProduct", &R::CumTransferProduct),
        MakeColumn("CumCashCollectRadius", &R::CumCashCollectRadius),
        MakeColumn("CumTipIncome", &R::CumTipIncome),
        MakeColumn("CumCleanSpd", &R::CumCleanSpd),
        MakeColumn("CumCleanRadius", &R::CumCleanRadius),
        MakeColumn("Upgrade", &R::Upgrade),
    };
    return columns;
}

// Returns a fresh copy on each call, in column order: "Level" comes first and "Upgrade" last.
std::vector<std::string> R::GetLstVariables() {
    std::vector<std::string> names;
    for (const auto& column : Columns()) names.push_back(column.Name);
    return names;
}

// GetByLevel and the header's GetIndexField both depend on this index, so its name and key type
// must stay the same in all three places.
void ConfigSkillTree::RebuildIndex() {
    RebuildIndexByField<int32_t>("Level", false);
}
R* ConfigSkillTree::GetByLevel(int level) const {
    return GetRecordByIndex<int32_t>("Level", level);
}

}  // namespace Orl::Config
