/*
 * Binds the endless-offer columns, finds a node by its Index and turns a node's reward text into
 * tagged items on first use.
 */
#include "game/core/config/ConfigEndlessOffer.h"

#include "game/core/data/OrlItemUtils.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigEndlessOfferRecord;

// Cells bind by position, so this order must match the file's columns.
const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("Index", &R::Index), MakeColumn("Rewards", &R::Rewards), MakeColumn("ShopId", &R::ShopId)};
    return columns;
}

// Text that does not parse gives an empty list. The result is kept, so a later change to Rewards
// has no effect.
std::vector<OrlItem>& R::ListRewards() {
    if (!_listRewards)
        _listRewards = OrlItemUtils::ParseStringToListItem(Rewards).value_or(std::vector<OrlItem>{});
    // Runs on every call and overwrites these tags on the shared list; other item types keep their
    // Source.
    for (OrlItem& item : *_listRewards) {
        item.Category = ResourceCategory::Reward;
        item.Booster = Booster::None;
        if (item.Type == OrlItemType::Cash)
            item.Source = ResourceSource::LiveOpsCoin;
        else if (item.Type == OrlItemType::Gem)
            item.Source = ResourceSource::LiveOpsGem;
        else if (item.Type == OrlItemType::Clover)
            item.Source = ResourceSource::LiveOpsClover;
    }
    return *_listRewards;
}

void ConfigEndlessOffer::RebuildIndex() {
    RebuildIndexByField<int32_t>("Index", false);
}
R* ConfigEndlessOffer::GetByIndex(int index) const {
    return GetRecordByIndex<int32_t>("Index", index);
}

}  // namespace Orl::Config
