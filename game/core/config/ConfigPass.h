#pragma once
// The season pass: one row per level with the free and premium track's rewards.
#include "game/core/config/ConfigDataTable.h"

namespace Orl::Config {

class ConfigPassRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigPassRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigPassRecord>>& Columns();

    int32_t Level = 0;
    int32_t Requirement = 0;
    int32_t CumReq = 0;
    int32_t GemFree = 0;
    int32_t CloverFree = 0;
    int32_t BuffSpeedFree = 0;
    int32_t SkinFree = 0;
    int32_t GemPremium = 0;
    int32_t CloverPremium = 0;
    int32_t BuffSpeedPremium = 0;
    int32_t SkinPremium = 0;
};

class ConfigPass : public Brisko::ConfigSystem::ConfigDataTable<ConfigPassRecord> {
public:
    using ConfigDataTable::GetIndexField;
    void RebuildIndex() override;
    ConfigPassRecord* GetByLevel(int level) const;
    // The Level index; its key count is the number of levels.
    const IndexField<int32_t>* GetIndexField() const { return GetIndexField<int32_t>("Level"); }
};

}  // namespace Orl::Config
