#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Dask::UI {

// The names of every popup; callers pass the member's name to UIManager::ShowPopup.
enum class UIPopupName : int {
    None = 0,
    MessageBox = 1,
    Settings = 2,
    Rewards = 3,
    LevelUp = 4,
    AdsRewards = 5,
    Language = 6,
    SkillTree = 7,
    DailyQuest = 8,
    NoAdsPackPopup = 9,
    RateUs = 11,
    RateUsFeedback = 12,
    MoorvaleFund = 13,
    Shop = 14,
    PremiumPackPopup = 15,
    DailyAttendancePopup = 16,
    Control = 17,
    InterCountDown = 18,
    DeleteAccountAsk = 19,
    DeleteAccountConfirm = 20,
    DeleteAccountThanks = 21,
    LoginWithCustomId = 22,
    ConflictAccount = 23,
    LoginWithGPS = 24,
    PrestigeInfo = 25,
    PrestigeLevelUp = 26,
    MoorvalePass = 27,
    PassGuide = 28,
    LiveOpsPopup = 29,
    LiveOpsWelcomePopup = 30,
    EndlessOfferPopup = 31,
    LiveOpsOfferPopup = 32,
    FundPopup = 33,
    WorldMapPopup = 34,
    SEIWalletTask = 35,
    SEIWalletAccount = 36,
    BitgetAddressInputField = 37,
    MailBox = 38,
};

// The member's name ("Rewards"); empty for a value that is not a member.
std::string ToString(UIPopupName name);
std::optional<UIPopupName> ParsePopupName(std::string_view name);

}  // namespace Dask::UI
