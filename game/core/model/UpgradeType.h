/*
 * Numbers the upgrades from 0 to 9 and gives MOORVALE_ENUM_INFO the text of each, under a type
 * name without the namespace.
 */
#pragma once
// Prestige passive upgrades; stored by member name.
#include "game/core/data/EnumInfo.h"

namespace Orl {

// Because the name is what is stored, renaming a member would leave earlier data with a name that
// no longer matches.
enum class UpgradeType : int {
    AdCampaign = 0,
    SocialMedia = 1,
    HireMascot = 2,
    RunTVAd = 3,
    GetTaxExempt = 4,
    RunRadioAds = 5,
    HireBlogger = 6,
    RunBillboardAds = 7,
    CutMoorvaleExpenses = 8,
    GetFasterInternet = 9
};

}  // namespace Orl

// Value and text are written out separately here, so both must be changed together, and a new
// upgrade needs a pair here besides its enum member.
MOORVALE_ENUM_INFO(Orl::UpgradeType, "UpgradeType",
                   std::pair{Orl::UpgradeType::AdCampaign, std::string_view("AdCampaign")},
                   std::pair{Orl::UpgradeType::SocialMedia, std::string_view("SocialMedia")},
                   std::pair{Orl::UpgradeType::HireMascot, std::string_view("HireMascot")},
                   std::pair{Orl::UpgradeType::RunTVAd, std::string_view("RunTVAd")},
                   std::pair{Orl::UpgradeType::GetTaxExempt, std::string_view("GetTaxExempt")},
                   std::pair{Orl::UpgradeType::RunRadioAds, std::string_view("RunRadioAds")},
                   std::pair{Orl::UpgradeType::HireBlogger, std::string_view("HireBlogger")},
                   std::pair{Orl::UpgradeType::RunBillboardAds, std::string_view("RunBillboardAds")},
                   std::pair{Orl::UpgradeType::CutMoorvaleExpenses, std::string_view("CutMoorvaleExpenses")},
                   std::pair{Orl::UpgradeType::GetFasterInternet, std::string_view("GetFasterInternet")});
