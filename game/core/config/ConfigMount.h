#pragma once
// The mount table: the mounts of the speed buff, by mount index (10000 is the premium unicorn).
#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/MountType.h"

namespace Orl::Config {

class ConfigMountRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigMountRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigMountRecord>>& Columns();

    int32_t Id = 0;
    std::string Code;
    MountType Type = MountType::None;
};

class ConfigMount : public Brisko::ConfigSystem::ConfigDataTable<ConfigMountRecord> {
public:
    void RebuildIndex() override;
    ConfigMountRecord* GetById(int id) const;
    ConfigMountRecord* GetByCode(const std::string& code) const;
};

}  // namespace Orl::Config
