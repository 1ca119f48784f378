/*
 * Binds the skin record's fields to named columns, then builds and reads lookups on four of them,
 * where the column name and key type used in RebuildIndex must match those in the Get methods.
 */
#include "game/core/config/ConfigSkin.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigSkinRecord;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("Index", &R::Index),
        MakeColumn("Id", &R::Id),
        MakeColumn("Code", &R::Code),
        MakeColumn("SkinType", &R::SkinType),
        MakeColumn("Income", &R::Income),
        MakeColumn("UnlockType", &R::UnlockType),
        MakeColumn("UnlockCost", &R::UnlockCost),
        MakeColumn("WorldUnlock", &R::WorldUnlock),
    };
    return columns;
}

void ConfigSkin::RebuildIndex() {
    RebuildIndexByField<int32_t>("Id", false);
    RebuildIndexByField<int32_t>("Index", false);
    RebuildIndexByField<std::string>("Code", false);
    // The one index built with true and the one read back as a list, since several skins can share
    // a type; the other three give a single record.
    RebuildIndexByField<SkinTypes>("SkinType", true);
}

R* ConfigSkin::GetById(int id) const {
    return GetRecordByIndex<int32_t>("Id", id);
}
R* ConfigSkin::GetByIndex(int index) const {
    return GetRecordByIndex<int32_t>("Index", index);
}
R* ConfigSkin::GetByCode(const std::string& code) const {
    return GetRecordByIndex<std::string>("Code", code);
}
const std::vector<R*>* ConfigSkin::GetListBySkinType(SkinTypes type) const {
    return GetRecordsByIndex<SkinTypes>("SkinType", type);
}

}  // namespace Orl::Config
