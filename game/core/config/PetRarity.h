/*
 * Defines four rarity steps in ascending order and registers their names for lookups by table
 * text.
 */
#pragma once
// Rarity of a pet and of its attributes.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// Starts at 1, so a zero-initialised value has no member and prints as "0"; LowestMember gives
// Copper.
enum class PetRarity : int { Copper = 1, Silver = 2, Gold = 3, Diamond = 4 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::PetRarity, "Orl.Config.PetRarity",
                   std::pair{Orl::Config::PetRarity::Copper, std::string_view("Copper")},
                   std::pair{Orl::Config::PetRarity::Silver, std::string_view("Silver")},
                   std::pair{Orl::Config::PetRarity::Gold, std::string_view("Gold")},
                   std::pair{Orl::Config::PetRarity::Diamond, std::string_view("Diamond")});
