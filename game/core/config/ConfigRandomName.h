#pragma once
// Random first and last names for leaderboard display names.
#include "game/core/config/ConfigDataTable.h"

namespace Orl::Config {

class ConfigRandomNameRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigRandomNameRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigRandomNameRecord>>& Columns();

    std::string FirstName;
    std::string LastName;
    std::string Note;
};

class ConfigRandomName : public Brisko::ConfigSystem::ConfigDataTable<ConfigRandomNameRecord> {
public:
    void RebuildIndex() override;
    // A record drawn uniformly (empty names are not skipped); empty text when the table is empty.
    std::string GetRandomFirstName() const;
    std::string GetRandomLastName() const;
    bool HasFirstName(const std::string& name) const;
    bool HasLastName(const std::string& name) const;
};

}  // namespace Orl::Config
