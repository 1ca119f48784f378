/*
 * Declares one record per item code and the table that looks a record up by that code.
 */
#pragma once
// The item-code table: which item type and id an item code stands for.
#include "game/core/config/ConfigDataTable.h"
#include "game/core/data/OrlItemType.h"

namespace Orl::Config {

class ConfigItemTypeRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigItemTypeRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigItemTypeRecord>>& Columns();

    OrlItemType ItemType = OrlItemType::None;
    std::string SubCategory;
    std::string Category;
    // The code that GetByCode matches, and the table's only index.
    std::string Equal;
    int32_t RangeMin = 0;
    int32_t RangeMax = 0;
    bool ShowReward = false;
};

class ConfigItemType : public Brisko::ConfigSystem::ConfigDataTable<ConfigItemTypeRecord> {
public:
    void RebuildIndex() override;
    // Null for an unknown code; otherwise the record stays owned by the table.
    ConfigItemTypeRecord* GetByCode(const std::string& code) const;
};

}  // namespace Orl::Config
