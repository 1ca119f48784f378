/*
 * Defines the booster tags attached to resource reports and registers their names.
 */
#pragma once
// Analytics: booster tag of a resource event.
#include "game/core/data/EnumInfo.h"

namespace Orl {

// The numbers differ from OrlItemType: casting its Gem (2) to this type would give Bonus, so map
// by member.
enum class Booster : int { None = 0, Coin = 1, Bonus = 2, Clover = 3, Gem = 4 };

}  // namespace Orl

MOORVALE_ENUM_INFO(Orl::Booster, "Booster", std::pair{Orl::Booster::None, std::string_view("None")},
                   std::pair{Orl::Booster::Coin, std::string_view("Coin")},
                   std::pair{Orl::Booster::Bonus, std::string_view("Bonus")},
                   std::pair{Orl::Booster::Clover, std::string_view("Clover")},
                   std::pair{Orl::Booster::Gem, std::string_view("Gem")});
