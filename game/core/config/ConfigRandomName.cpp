/*
 * Draws random first and last names from the table and checks whether a name occurs in it. Draws
 * go through ConfigRandom, so a seeded run repeats them, while the checks use the two name
 * indexes.
 */
#include "game/core/config/ConfigRandomName.h"

#include "game/core/config/ConfigRandom.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;
using R = ConfigRandomNameRecord;

const std::vector<Column<R>>& R::Columns() {
    static const std::vector<Column<R>> columns{MakeColumn("FirstName", &R::FirstName),
                                                MakeColumn("LastName", &R::LastName),
                                                MakeColumn("Note", &R::Note)};
    return columns;
}

void ConfigRandomName::RebuildIndex() {
    RebuildIndexByField<std::string>("FirstName", true);
    RebuildIndexByField<std::string>("LastName", true);
}

std::string ConfigRandomName::GetRandomFirstName() const {
    // Needed because ConfigRandom::Range returns 0 for a count of 0, and index 0 does not exist in
    // an empty table.
    if (Records().empty()) return {};
    return Records()[static_cast<std::size_t>(ConfigRandom::Range(static_cast<int>(Records().size())))]
        .FirstName;
}

// Makes its own draw, so a first and last name fetched one after the other can come from different
// rows.
std::string ConfigRandomName::GetRandomLastName() const {
    if (Records().empty()) return {};
    return Records()[static_cast<std::size_t>(ConfigRandom::Range(static_cast<int>(Records().size())))]
        .LastName;
}

bool ConfigRandomName::HasFirstName(const std::string& name) const {
    return GetRecordByIndex<std::string>("FirstName", name) != nullptr;
}

bool ConfigRandomName::HasLastName(const std::string& name) const {
    return GetRecordByIndex<std::string>("LastName", name) != nullptr;
}

}  // namespace Orl::Config
