/*
 * Gives the shop pack kinds fixed integer codes and registers their names, so the EnumInfo.h
 * templates can turn a code into text and a table cell back into a code.
 */
#pragma once
// Kind of shop pack; decides the extras its purchase grants.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// Codes 1 to 3 have no member. EnumToString gives such a value as digits, for example "2", and
// IsDefined is false for it.
enum class PackageType : int {
    None = 0,
    NoAdsPack = 4,
    Silver = 5,
    Gold = 6,
    PremiumPack = 7,
    Pass = 8,
    LiveOpsPremium = 9,
    EndlessOfferPack = 10,
    LiveOpsOffer = 11,
    SilverGold = 12
};

}  // namespace Orl::Config

// Stands outside the namespace because it specialises Orl::EnumInfo, which cannot be done from
// inside Orl::Config.
MOORVALE_ENUM_INFO(Orl::Config::PackageType, "Orl.Config.PackageType",
                   std::pair{Orl::Config::PackageType::None, std::string_view("None")},
                   std::pair{Orl::Config::PackageType::NoAdsPack, std::string_view("NoAdsPack")},
                   std::pair{Orl::Config::PackageType::Silver, std::string_view("Silver")},
                   std::pair{Orl::Config::PackageType::Gold, std::string_view("Gold")},
                   std::pair{Orl::Config::PackageType::PremiumPack, std::string_view("PremiumPack")},
                   std::pair{Orl::Config::PackageType::Pass, std::string_view("Pass")},
                   std::pair{Orl::Config::PackageType::LiveOpsPremium, std::string_view("LiveOpsPremium")},
                   std::pair{Orl::Config::PackageType::EndlessOfferPack,
                             std::string_view("EndlessOfferPack")},
                   std::pair{Orl::Config::PackageType::LiveOpsOffer, std::string_view("LiveOpsOffer")},
                   std::pair{Orl::Config::PackageType::SilverGold, std::string_view("SilverGold")});
