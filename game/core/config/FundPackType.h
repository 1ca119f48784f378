/*
 * Names the fund-pack kinds and registers their texts for the enum helpers, so a new enumerator
 * needs its own pair below.
 */
#pragma once
// Growth-fund tracks and ticket packs.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// None is 4, not zero, so a zero-initialised FundPackType is Copper; set None explicitly.
enum class FundPackType : int { Copper = 0, Silver = 1, Gold = 2, SilverGold = 3, None = 4 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::FundPackType, "FundPackType",
                   std::pair{Orl::Config::FundPackType::Copper, std::string_view("Copper")},
                   std::pair{Orl::Config::FundPackType::Silver, std::string_view("Silver")},
                   std::pair{Orl::Config::FundPackType::Gold, std::string_view("Gold")},
                   std::pair{Orl::Config::FundPackType::SilverGold, std::string_view("SilverGold")},
                   std::pair{Orl::Config::FundPackType::None, std::string_view("None")});
