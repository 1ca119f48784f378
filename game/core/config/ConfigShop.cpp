/*
 * Maps the shop columns, answers lookups by id, type, product and pack, and puts the live event's
 * skin on one offer. Single-entry lookups and GetListByType use the indexes, while the package and
 * ticket lists scan every record and build a new vector. Those lists point at the table's own
 * records, so an edit made through them changes the shop entry.
 */
#include "game/core/config/ConfigShop.h"

#include "game/core/config/ConfigManager.h"
#include "game/core/data/OrlItemUtils.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigShopRecord;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{
        MakeColumn("Id", &R::Id),
        MakeColumn("Name", &R::Name),
        MakeColumn("Type", &R::Type),
        MakeColumn("Amount", &R::Amount),
        MakeColumn("Price", &R::Price),
        MakeColumn("HasAds", &R::HasAds),
        MakeColumn("Rewards", &R::Rewards),
        MakeColumn("SkinId", &R::SkinId),
        MakeColumn("ProductId", &R::ProductId),
        MakeColumn("ProductType", &R::ProductType),
        MakeColumn("Discount", &R::Discount),
        MakeColumn("PackType", &R::PackType),
        MakeColumn("World", &R::World),
        MakeColumn("QuorPurchasable", &R::QuorPurchasable),
    };
    return columns;
}

std::vector<OrlItem>& R::ListRewards() {
    // Text that fails to parse becomes an empty list, and that is kept too, so the parse is not
    // tried again.
    if (!_listRewards)
        _listRewards = OrlItemUtils::ParseStringToListItem(Rewards).value_or(std::vector<OrlItem>{});
    return *_listRewards;
}

void ConfigShop::RebuildIndex() {
    RebuildIndexByField<int32_t>("Id", false);
    RebuildIndexByField<PowerType>("Type", true);
    RebuildIndexByField<std::string>("ProductId", true);
    RebuildIndexByField<PackageType>("PackType", true);
    RebuildIndexByField<int32_t>("World", true);
}

R* ConfigShop::GetById(int id) const {
    return GetRecordByIndex<int32_t>("Id", id);
}

// Hands out a pointer to a list of records, where the getters further down return a new vector by
// value.
const std::vector<R*>* ConfigShop::GetListByType(PowerType type) const {
    return GetRecordsByIndex<PowerType>("Type", type);
}

R* ConfigShop::GetByProductId(const std::string& productId) const {
    return GetRecordByIndex<std::string>("ProductId", productId);
}

R* ConfigShop::GetByPackType(PackageType packType) const {
    return GetRecordByIndex<PackageType>("PackType", packType);
}

std::vector<R*> ConfigShop::GetListPackage() const {
    std::vector<R*> list;
    for (R& r : Records())
        if (r.Type == PowerType::Package) list.push_back(&r);
    return list;
}

std::vector<R*> ConfigShop::GetListNotPackage() const {
    std::vector<R*> list;
    for (R& r : Records())
        if (r.Type != PowerType::Package) list.push_back(&r);
    return list;
}

// World 0 asks for the tickets of every world. With worldIndex 2 only tickets whose World is 2 are
// listed, so a ticket with World 0 appears only when 0 is asked for.
std::vector<R*> ConfigShop::GetListTicketOfWorld(int worldIndex) const {
    std::vector<R*> list;
    for (R& r : Records())
        if (r.Type == PowerType::Ticket && (worldIndex == 0 || r.World == worldIndex)) list.push_back(&r);
    return list;
}

// Called through the subscription made in ConfigManager::Init. An inactive event leaves the row as
// it is.
void ConfigShop::OnLiveOpsUpdated(bool isActive) {
    if (!isActive) return;
    R* offer = GetById(LiveOpsOfferId);
    // The table may hold no such entry, for instance after ConfigManager::Clear.
    if (!offer) return;
    // With no skin on offer the row keeps its present SkinId. SkinId is not an indexed field, so
    // the edit needs no RebuildIndex.
    if (const auto skin = ConfigManager::LiveEvents->OfferSkin()) offer->SkinId = *skin;
}

}  // namespace Orl::Config
