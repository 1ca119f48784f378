/*
 * Binds the item-type columns and finds a row by the exact text of its Equal cell.
 */
#include "game/core/config/ConfigItemType.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigItemTypeRecord;

// The order must follow the file, since cells bind by position and not by these names.
const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("ItemType", &R::ItemType),     MakeColumn("SubCategory", &R::SubCategory),
        MakeColumn("Category", &R::Category),     MakeColumn("Equal", &R::Equal),
        MakeColumn("RangeMin", &R::RangeMin),     MakeColumn("RangeMax", &R::RangeMax),
        MakeColumn("ShowReward", &R::ShowReward),
    };
    return columns;
}

void ConfigItemType::RebuildIndex() {
    // A repeated code is logged, and GetByCode then returns the row loaded first.
    RebuildIndexByField<std::string>("Equal", false);
}
R* ConfigItemType::GetByCode(const std::string& code) const {
    return GetRecordByIndex<std::string>("Equal", code);
}

}  // namespace Orl::Config
