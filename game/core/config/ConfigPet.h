#pragma once
// The pet table and the pet-attribute table.
#include <optional>

#include "game/core/config/ConfigDataTable.h"
#include "game/core/config/PetAttributesType.h"
#include "game/core/config/PetRarity.h"

namespace Orl::Config {

class ConfigPetRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigPetRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigPetRecord>>& Columns();

    int32_t Id = 0;
    std::string Code;
    int32_t Rarity = 0;
    int32_t Level = 0;
    std::string AttributeIds;
    std::string AtrributeRarities;

    // The two ";" lists as integers (entries that are not integers are skipped), kept after first use.
    const std::vector<int>& LstAttributeId();
    const std::vector<int>& LstAtrributeRarirty();

private:
    std::optional<std::vector<int>> _lstAttributeId;
    std::optional<std::vector<int>> _lstAtrributeRarirty;
};

class ConfigPet : public Brisko::ConfigSystem::ConfigDataTable<ConfigPetRecord> {
public:
    void RebuildIndex() override;
    ConfigPetRecord* GetById(int id) const;
    ConfigPetRecord* GetByCode(const std::string& code) const;
    // The pets of those ids in the order given; unknown ids are skipped.
    std::vector<ConfigPetRecord*> GetByIds(const std::vector<int>& ids) const;
};

class ConfigPetAttributesRecord {
public:
    static constexpr std::string_view FullName = "Orl.Config.ConfigPetAttributesRecord";
    static const std::vector<Brisko::ConfigSystem::Column<ConfigPetAttributesRecord>>& Columns();

    int32_t Id = 0;
    std::string Name;
    PetAttributesType Type = PetAttributesType::boost_number;
    int32_t Copper = 0;
    int32_t Silver = 0;
    int32_t Gold = 0;
    int32_t Diamond = 0;

    // The boost at a rarity: 0 for a value that is no rarity.
    int32_t BoostAt(PetRarity rarity) const;
    float GetBoostFinalValue(int preBoostValue, PetRarity rarity) const;
    std::string GetBoostDescription(PetRarity rarity) const;
};

class ConfigPetAttributes : public Brisko::ConfigSystem::ConfigDataTable<ConfigPetAttributesRecord> {
public:
    void RebuildIndex() override;
    ConfigPetAttributesRecord* GetById(int id) const;
};

// ";"-separated integers; empty and non-integer entries are skipped.
std::vector<int> ParseIntList(std::string_view text, char separator = ';');

}  // namespace Orl::Config
