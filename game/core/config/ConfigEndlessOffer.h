#pragma once
// The endless-offer chain: one node per step, free (ShopId below 0) or sold as a shop entry.
#include <optional>

#include "game/core/config/ConfigDataTable.h"
#include "game/core/data/OrlItem.h"

namespace Orl::Config {

class ConfigEndlessOfferRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigEndlessOfferRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigEndlessOfferRecord>>& Columns();

    int32_t Index = 0;
    std::string Rewards;
    int32_t ShopId = 0;

    // Parsed once; each call tags the items as live-event rewards.
    std::vector<OrlItem>& ListRewards();

private:
    std::optional<std::vector<OrlItem>> _listRewards;
};

class ConfigEndlessOffer : public Brisko::ConfigSystem::ConfigDataTable<ConfigEndlessOfferRecord> {
public:
    void RebuildIndex() override;
    ConfigEndlessOfferRecord* GetByIndex(int index) const;
};

}  // namespace Orl::Config
