/*
 * Lists the ways a skin can be unlocked, with codes from 0 to 10, and registers their names for
 * conversion to and from text.
 */
#pragma once
// How a skin is obtained.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// None is the zero value and differs from Default, which is 10. Gem and Cash do not follow the
// OrlItemType numbers: casting Cash (3) to that type would give Clover.
enum class SkinUnlockType : int {
    None = 0,
    IAP = 1,
    Gem = 2,
    Cash = 3,
    Premium = 4,
    Fund = 5,
    FundGold = 6,
    BlackFriday = 7,
    Login30 = 8,
    Event = 9,
    Default = 10
};

}  // namespace Orl::Config

// Lookups by name compare with these texts, so a changed text stops older data from matching.
MOORVALE_ENUM_INFO(Orl::Config::SkinUnlockType, "Orl.Config.SkinUnlockType",
                   std::pair{Orl::Config::SkinUnlockType::None, std::string_view("None")},
                   std::pair{Orl::Config::SkinUnlockType::IAP, std::string_view("IAP")},
                   std::pair{Orl::Config::SkinUnlockType::Gem, std::string_view("Gem")},
                   std::pair{Orl::Config::SkinUnlockType::Cash, std::string_view("Cash")},
                   std::pair{Orl::Config::SkinUnlockType::Premium, std::string_view("Premium")},
                   std::pair{Orl::Config::SkinUnlockType::Fund, std::string_view("Fund")},
                   std::pair{Orl::Config::SkinUnlockType::FundGold, std::string_view("FundGold")},
                   std::pair{Orl::Config::SkinUnlockType::BlackFriday, std::string_view("BlackFriday")},
                   std::pair{Orl::Config::SkinUnlockType::Login30, std::string_view("Login30")},
                   std::pair{Orl::Config::SkinUnlockType::Event, std::string_view("Event")},
                   std::pair{Orl::Config::SkinUnlockType::Default, std::string_view("Default")});
