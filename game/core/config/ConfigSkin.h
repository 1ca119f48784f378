/*
 * Declares the row type with its column list, and a table that finds one row by id, index or code,
 * or a list of rows by skin type.
 */
#pragma once
// The skin table: one row per skin of the four character families.
#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/SkinTypes.h"
#include "game/core/config/SkinUnlockType.h"

namespace Orl::Config {

class ConfigSkinRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigSkinRecord";
    // The list pairs each field's name with its member pointer, so a field added below needs its
    // own entry there.
    static const std::vector<Brisko::ConfigSystem::Column<ConfigSkinRecord>>& Columns();

    int32_t Index = 0;
    int32_t Id = 0;
    std::string Code;
    Orl::Config::SkinTypes SkinType = Orl::Config::SkinTypes::Host;
    int32_t Income = 0;
    SkinUnlockType UnlockType = SkinUnlockType::None;
    std::string UnlockCost;
    int32_t WorldUnlock = 0;
};

class ConfigSkin : public Brisko::ConfigSystem::ConfigDataTable<ConfigSkinRecord> {
public:
    void RebuildIndex() override;
    ConfigSkinRecord* GetById(int id) const;
    ConfigSkinRecord* GetByIndex(int index) const;
    ConfigSkinRecord* GetByCode(const std::string& code) const;
    // Reads the index that RebuildIndex makes with true, hence a list where the three lookups
    // above give one record.
    const std::vector<ConfigSkinRecord*>* GetListBySkinType(SkinTypes type) const;
};

}  // namespace Orl::Config
