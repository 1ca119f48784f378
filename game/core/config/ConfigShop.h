#pragma once
// The shop table: every entry the shop, the offers, the funds and the live event sell.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/PackageType.h"
#include "game/core/config/PowerType.h"
#include "game/core/data/OrlItem.h"

namespace Orl::Config {

class ConfigShopRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigShopRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigShopRecord>>& Columns();

    int32_t Id = 0;
    std::string Name;
    PowerType Type = PowerType::Cash;
    int32_t Amount = 0;
    float Price = 0;
    bool HasAds = false;
    std::string Rewards;
    int32_t SkinId = 0;
    std::string ProductId;
    std::string ProductType;
    int32_t Discount = 0;
    PackageType PackType = PackageType::None;
    int32_t World = 0;
    bool QuorPurchasable = false;

    // Parsed Rewards, made on first use and kept; callers may stamp analytics fields on it.
    std::vector<OrlItem>& ListRewards();

private:
    std::optional<std::vector<OrlItem>> _listRewards;
};

class ConfigShop : public Brisko::ConfigSystem::ConfigDataTable<ConfigShopRecord> {
public:
    static constexpr int LiveOpsOfferId = 40;

    void RebuildIndex() override;

    ConfigShopRecord* GetById(int id) const;
    const std::vector<ConfigShopRecord*>* GetListByType(PowerType type) const;
    ConfigShopRecord* GetByProductId(const std::string& productId) const;
    ConfigShopRecord* GetByPackType(PackageType packType) const;
    std::vector<ConfigShopRecord*> GetListPackage() const;
    std::vector<ConfigShopRecord*> GetListNotPackage() const;
    std::vector<ConfigShopRecord*> GetListTicketOfWorld(int worldIndex) const;

    // Live event state change: while active, entry 40 sells the current event's offer skin (from
    // ConfigManager::LiveEvents).
    void OnLiveOpsUpdated(bool isActive);
};

}  // namespace Orl::Config
