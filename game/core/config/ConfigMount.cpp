/*
 * Maps the three mount columns to record fields and finds a mount by its number or its code.
 */
#include "game/core/config/ConfigMount.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigMountRecord;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{MakeColumn("Id", &R::Id), MakeColumn("Code", &R::Code),
                                                MakeColumn("Type", &R::Type)};
    return columns;
}

// The lookups below name their index by the same text and key type, so change both together.
void ConfigMount::RebuildIndex() {
    RebuildIndexByField<int32_t>("Id", false);
    RebuildIndexByField<std::string>("Code", false);
}

R* ConfigMount::GetById(int id) const {
    return GetRecordByIndex<int32_t>("Id", id);
}
R* ConfigMount::GetByCode(const std::string& code) const {
    return GetRecordByIndex<std::string>("Code", code);
}

}  // namespace Orl::Config
