/*
 * Defines the codes for what a shop entry hands over and registers their names for table lookups.
 */
#pragma once
// What a shop entry sells.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// Cash, Gem, Clover and LiveOpsItem1 have the same numbers as in OrlItemType, but Package and
// Ticket have no counterpart there.
enum class PowerType : int { Cash = 1, Gem = 2, Clover = 3, Package = 5, Ticket = 6, LiveOpsItem1 = 36 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::PowerType, "Orl.Config.PowerType",
                   std::pair{Orl::Config::PowerType::Cash, std::string_view("Cash")},
                   std::pair{Orl::Config::PowerType::Gem, std::string_view("Gem")},
                   std::pair{Orl::Config::PowerType::Clover, std::string_view("Clover")},
                   std::pair{Orl::Config::PowerType::Package, std::string_view("Package")},
                   std::pair{Orl::Config::PowerType::Ticket, std::string_view("Ticket")},
                   std::pair{Orl::Config::PowerType::LiveOpsItem1, std::string_view("LiveOpsItem1")});
