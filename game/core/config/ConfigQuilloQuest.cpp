/*
 * Binds the quest columns, finds a quest by id and turns its two reward amounts into an item list.
 * The list is built from the row on first request, so the row must be filled before then.
 */
#include "game/core/config/ConfigQuilloQuest.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigQuilloQuestRecord;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("Id", &R::Id),
        MakeColumn("Type", &R::Type),
        MakeColumn("Time", &R::Time),
        MakeColumn("VyPoint", &R::VyPoint),
        MakeColumn("Gem", &R::Gem),
        MakeColumn("DescriptionKey", &R::DescriptionKey),
        MakeColumn("Available", &R::Available),
        MakeColumn("Property", &R::Property),
    };
    return columns;
}

// An amount of 0 still produces its item, so index 0 is the token and index 1 the gems. The caller
// gets the stored list itself, and changes made to it last.
std::vector<OrlItem>& R::ListRewards() {
    if (!_listRewards)
        _listRewards =
            std::vector<OrlItem>{OrlItem(OrlItemType::OskrelToken, VyPoint), OrlItem(OrlItemType::Gem, Gem)};
    return *_listRewards;
}

void ConfigQuilloQuest::RebuildIndex() {
    RebuildIndexByField<int32_t>("Id", false);
}
R* ConfigQuilloQuest::GetById(int id) const {
    return GetRecordByIndex<int32_t>("Id", id);
}

}  // namespace Orl::Config
