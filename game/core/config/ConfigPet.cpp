/*
 * Looks up pets and their attributes, and works out what an attribute's boost does to a value. A
 * pet row stores its attribute ids and rarities as text, which is parsed to integer lists on first
 * request. An attribute row holds one boost per rarity, and its type decides whether that number
 * is a percentage or a flat amount.
 */
#include "game/core/config/ConfigPet.h"

namespace Orl::Config {

using Brisko::ConfigSystem::Column;
using Brisko::ConfigSystem::MakeColumn;

// Skipped entries leave no gap, so a position in the result can differ from the position in the
// text: "3;;x;7" gives 3 and 7, with 7 at index 1.
std::vector<int> ParseIntList(std::string_view text, char separator) {
    std::vector<int> values;
    for (const std::string_view part : Brisko::ConfigSystem::Detail::SplitKeepEmpty(text, separator))
        if (const auto value = Brisko::ConfigSystem::Cell::ToInt32(part)) values.push_back(*value);
    return values;
}

const std::vector<Column<ConfigPetRecord>>& ConfigPetRecord::Columns() {
    using R = ConfigPetRecord;
    static const std::vector<Column<R>> columns{
        MakeColumn("Id", &R::Id),
        MakeColumn("Code", &R::Code),
        MakeColumn("Rarity", &R::Rarity),
        MakeColumn("Level", &R::Level),
        MakeColumn("AttributeIds", &R::AttributeIds),
        MakeColumn("AtrributeRarities", &R::AtrributeRarities),
    };
    return columns;
}

// The optional is filled even when the text yields no integers, so an empty list is not parsed
// again. A later change to AttributeIds is not picked up once the list exists.
const std::vector<int>& ConfigPetRecord::LstAttributeId() {
    if (!_lstAttributeId) _lstAttributeId = ParseIntList(AttributeIds);
    return *_lstAttributeId;
}

const std::vector<int>& ConfigPetRecord::LstAtrributeRarirty() {
    if (!_lstAtrributeRarirty) _lstAtrributeRarirty = ParseIntList(AtrributeRarities);
    return *_lstAtrributeRarirty;
}

void ConfigPet::RebuildIndex() {
    RebuildIndexByField<int32_t>("Id", false);
    RebuildIndexByField<std::string>("Code", false);
}

ConfigPetRecord* ConfigPet::GetById(int id) const {
    return GetRecordByIndex<int32_t>("Id", id);
}
ConfigPetRecord* ConfigPet::GetByCode(const std::string& code) const {
    return GetRecordByIndex<std::string>("Code", code);
}

// An id given twice puts the same record in the result twice, and the result can be shorter than
// ids.
std::vector<ConfigPetRecord*> ConfigPet::GetByIds(const std::vector<int>& ids) const {
    std::vector<ConfigPetRecord*> pets;
    for (const int id : ids)
        if (ConfigPetRecord* pet = GetById(id)) pets.push_back(pet);
    return pets;
}

const std::vector<Column<ConfigPetAttributesRecord>>& ConfigPetAttributesRecord::Columns() {
    using R = ConfigPetAttributesRecord;
    static const std::vector<Column<R>> columns{
        MakeColumn("Id", &R::Id),           MakeColumn("Name", &R::Name),     MakeColumn("Type", &R::Type),
        MakeColumn("Copper", &R::Copper),   MakeColumn("Silver", &R::Silver), MakeColumn("Gold", &R::Gold),
        MakeColumn("Diamond", &R::Diamond),
    };
    return columns;
}

int32_t ConfigPetAttributesRecord::BoostAt(PetRarity rarity) const {
    switch (rarity) {
        case PetRarity::Copper:
            return Copper;
        case PetRarity::Silver:
            return Silver;
        case PetRarity::Gold:
            return Gold;
        case PetRarity::Diamond:
            return Diamond;
    }
    // Reached when the value matches none of the four cases, for example a number cast to
    // PetRarity.
    return 0;
}

// With a boost of 25 and a value of 200, the percentage type gives (0.25 + 1) * 200 = 250 and the
// number type gives 225. A type that is neither gives 0, not the unboosted value.
float ConfigPetAttributesRecord::GetBoostFinalValue(int preBoostValue, PetRarity rarity) const {
    const int32_t boost = BoostAt(rarity);
    switch (Type) {
        case PetAttributesType::boost_percentage:
            return (static_cast<float>(boost) / 100.0f + 1.0f) * static_cast<float>(preBoostValue);
        case PetAttributesType::boost_number:
            // The sum is made in 64 bits because two large int values could overflow before the
            // conversion to float.
            return static_cast<float>(static_cast<int64_t>(preBoostValue) + boost);
    }
    return 0;
}

// Shows the raw boost and not the final value: 25 reads "+25%" or "+25" depending on Type, and an
// unknown type gives empty text.
std::string ConfigPetAttributesRecord::GetBoostDescription(PetRarity rarity) const {
    const std::string boost = std::to_string(BoostAt(rarity));
    switch (Type) {
        case PetAttributesType::boost_percentage:
            return "+" + boost + "%";
        case PetAttributesType::boost_number:
            return "+" + boost;
    }
    return {};
}

void ConfigPetAttributes::RebuildIndex() {
    RebuildIndexByField<int32_t>("Id", false);
}
ConfigPetAttributesRecord* ConfigPetAttributes::GetById(int id) const {
    return GetRecordByIndex<int32_t>("Id", id);
}

}  // namespace Orl::Config
