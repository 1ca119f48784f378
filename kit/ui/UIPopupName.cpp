/*
 * Converts popup names between enum members and text through one table, scanned from the start in
 * both directions, so the two conversions cannot disagree.
 */
#include "kit/ui/UIPopupName.h"

#include <array>
#include <utility>

namespace Dask::UI {

namespace {
// A new enum member needs a row here and a larger size. Too small a size does not compile; too
// large a one leaves rows with null text, which ParsePopupName would then compare against. Rows
// cannot be indexed by enum value, because the values skip 10: RateUs is 11 but sits at index 10.
constexpr std::array<std::pair<UIPopupName, const char*>, 38> kNames{{
    {UIPopupName::None, "None"},
    {UIPopupName::MessageBox, "MessageBox"},
    {UIPopupName::Settings, "Settings"},
    {UIPopupName::Rewards, "Rewards"},
    {UIPopupName::LevelUp, "LevelUp"},
    {UIPopupName::AdsRewards, "AdsRewards"},
    {UIPopupName::Language, "Language"},
    {UIPopupName::SkillTree, "SkillTree"},
    {UIPopupName::DailyQuest, "DailyQuest"},
    {UIPopupName::NoAdsPackPopup, "NoAdsPackPopup"},
    {UIPopupName::RateUs, "RateUs"},
    {UIPopupName::RateUsFeedback, "RateUsFeedback"},
    {UIPopupName::MoorvaleFund, "MoorvaleFund"},
    {UIPopupName::Shop, "Shop"},
    {UIPopupName::PremiumPackPopup, "PremiumPackPopup"},
    {UIPopupName::DailyAttendancePopup, "DailyAttendancePopup"},
    {UIPopupName::Control, "Control"},
    {UIPopupName::InterCountDown, "InterCountDown"},
    {UIPopupName::DeleteAccountAsk, "DeleteAccountAsk"},
    {UIPopupName::DeleteAccountConfirm, "DeleteAccountConfirm"},
    {UIPopupName::DeleteAccountThanks, "DeleteAccountThanks"},
    {UIPopupName::LoginWithCustomId, "LoginWithCustomId"},
    {UIPopupName::ConflictAccount, "ConflictAccount"},
    {UIPopupName::LoginWithGPS, "LoginWithGPS"},
    {UIPopupName::PrestigeInfo, "PrestigeInfo"},
    {UIPopupName::PrestigeLevelUp, "PrestigeLevelUp"},
    {UIPopupName::MoorvalePass, "MoorvalePass"},
    {UIPopupName::PassGuide, "PassGuide"},
    {UIPopupName::LiveOpsPopup, "LiveOpsPopup"},
    {UIPopupName::LiveOpsWelcomePopup, "LiveOpsWelcomePopup"},
    {UIPopupName::EndlessOfferPopup, "EndlessOfferPopup"},
    {UIPopupName::LiveOpsOfferPopup, "LiveOpsOfferPopup"},
    {UIPopupName::FundPopup, "FundPopup"},
    {UIPopupName::WorldMapPopup, "WorldMapPopup"},
    {UIPopupName::SEIWalletTask, "SEIWalletTask"},
    {UIPopupName::SEIWalletAccount, "SEIWalletAccount"},
    {UIPopupName::BitgetAddressInputField, "BitgetAddressInputField"},
    {UIPopupName::MailBox, "MailBox"},
}};
}  // namespace

std::string ToString(UIPopupName name) {
    for (auto& [n, s] : kNames)
        if (n == name) return s;
    // Reached for a number cast to the enum without a row, such as 10.
    return {};
}

// The match is exact and case-sensitive, so "messagebox" gives nullopt. "None" is a row like the
// others and gives UIPopupName::None, so a caller must tell that apart from a failed parse.
std::optional<UIPopupName> ParsePopupName(std::string_view name) {
    for (auto& [n, s] : kNames)
        if (name == s) return n;
    return std::nullopt;
}

}  // namespace Dask::UI
