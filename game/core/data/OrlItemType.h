/*
 * Defines the codes that say what an item is and registers their names. The same numbers open the
 * item texts handled by OrlItemUtils, and GameManager switches on them to grant or spend.
 */
#pragma once
// Kind of an OrlItem. Codes are explicit and not consecutive; a code outside the list keeps its number.
#include "game/core/data/EnumInfo.h"

namespace Orl {

// OrlItemUtils::GetItemType casts a parsed number without checking it against this list, so a
// value such as 55 can occur. Code that switches on the type needs a default branch for it.
enum class OrlItemType : int {
    None = 0,
    Cash = 1,
    Gem = 2,
    Clover = 3,
    BuffSpeedStaff = 11,
    // Grants time: GameManager adds Count to the remaining speed buff. It does not add a mount to
    // the owned ones.
    Mount = 33,
    Skin = 34,
    Pass = 35,
    LiveOpsItem1 = 36,
    LiveOpsItem2 = 37,
    LiveOpsPoint = 38,
    // Grants ownership: GameManager adds the mount's id to the list of obtained mounts.
    MountItem = 39,
    NoAds = 40,
    Pet = 41,
    TicketSilver = 100,
    TicketGold = 101,
    TicketSilverGold = 102,
    // The token codes do not fit in 16 bits, so a store or message that carries types needs a
    // wider integer.
    OskrelToken = 100001,
    SEIToken = 100002,
    QuorToken = 100003
};

}  // namespace Orl

// Registers names for logs and tables; item texts use the numbers instead.
MOORVALE_ENUM_INFO(Orl::OrlItemType, "OrlItemType",
                   std::pair{Orl::OrlItemType::None, std::string_view("None")},
                   std::pair{Orl::OrlItemType::Cash, std::string_view("Cash")},
                   std::pair{Orl::OrlItemType::Gem, std::string_view("Gem")},
                   std::pair{Orl::OrlItemType::Clover, std::string_view("Clover")},
                   std::pair{Orl::OrlItemType::BuffSpeedStaff, std::string_view("BuffSpeedStaff")},
                   std::pair{Orl::OrlItemType::Mount, std::string_view("Mount")},
                   std::pair{Orl::OrlItemType::Skin, std::string_view("Skin")},
                   std::pair{Orl::OrlItemType::Pass, std::string_view("Pass")},
                   std::pair{Orl::OrlItemType::LiveOpsItem1, std::string_view("LiveOpsItem1")},
                   std::pair{Orl::OrlItemType::LiveOpsItem2, std::string_view("LiveOpsItem2")},
                   std::pair{Orl::OrlItemType::LiveOpsPoint, std::string_view("LiveOpsPoint")},
                   std::pair{Orl::OrlItemType::MountItem, std::string_view("MountItem")},
                   std::pair{Orl::OrlItemType::NoAds, std::string_view("NoAds")},
                   std::pair{Orl::OrlItemType::Pet, std::string_view("Pet")},
                   std::pair{Orl::OrlItemType::TicketSilver, std::string_view("TicketSilver")},
                   std::pair{Orl::OrlItemType::TicketGold, std::string_view("TicketGold")},
                   std::pair{Orl::OrlItemType::TicketSilverGold, std::string_view("TicketSilverGold")},
                   std::pair{Orl::OrlItemType::OskrelToken, std::string_view("OskrelToken")},
                   std::pair{Orl::OrlItemType::SEIToken, std::string_view("SEIToken")},
                   std::pair{Orl::OrlItemType::QuorToken, std::string_view("QuorToken")});
