/*
 * Translates between AudioName members and their spelling through one table, kNames, which both
 * functions scan from the top until an entry matches. A new member needs its own entry here, or
 * AudioNameText gives an empty string for it.
 */
#include "kit/audio/AudioName.h"

#include <array>
#include <utility>

namespace Game::Audio {

namespace {

using A = AudioName;
// The size must equal the number of entries: a larger one would compile and pad the array with
// value 0 and empty text, so an empty string would then be found as a name.
constexpr std::array<std::pair<AudioName, std::string_view>, 36> kNames{{
    {A::PopupShow, "PopupShow"},
    {A::PopupStartLevelShow, "PopupStartLevelShow"},
    {A::TapButton, "TapButton"},
    {A::BackOrCancel, "BackOrCancel"},
    {A::ConfirmOrPick, "ConfirmOrPick"},
    {A::LevelUp, "LevelUp"},
    {A::TapOption, "TapOption"},
    {A::Curtain, "Curtain"},
    {A::Congrats, "Congrats"},
    {A::FinalShowMilestone, "FinalShowMilestone"},
    {A::Stamp, "Stamp"},
    {A::bgm_gameplay, "bgm_gameplay"},
    {A::sfx_open_game, "sfx_open_game"},
    {A::sfx_tap, "sfx_tap"},
    {A::sfx_openpopup, "sfx_openpopup"},
    {A::sfx_watch_ads, "sfx_watch_ads"},
    {A::sfx_moneyfly, "sfx_moneyfly"},
    {A::sfx_moneyblow, "sfx_moneyblow"},
    {A::sfx_moneyfinish, "sfx_moneyfinish"},
    {A::sfx_cleaning, "sfx_cleaning"},
    {A::sfx_finish, "sfx_finish"},
    {A::sfx_upgrade, "sfx_upgrade"},
    {A::sfx_reward, "sfx_reward"},
    {A::sfx_checkin, "sfx_checkin"},
    {A::sfx_checking, "sfx_checking"},
    {A::sfx_item, "sfx_item"},
    {A::sfx_upgrade_abilities, "sfx_upgrade_abilities"},
    {A::sfx_staff, "sfx_staff"},
    {A::sfx_level_up, "sfx_level_up"},
    {A::sfx_claim, "sfx_claim"},
    {A::sfx_hug_tip, "sfx_hug_tip"},
    {A::sfx_notification, "sfx_notification"},
    {A::sfx_countdown_hugetip, "sfx_countdown_hugetip"},
    {A::sfx_screen, "sfx_screen"},
    {A::sfx_new_update, "sfx_new_update"},
    {A::sfx_cat_meow_, "sfx_cat_meow_"},
}};

}  // namespace

std::string AudioNameText(AudioName name) {
    for (const auto& [n, text] : kNames)
        if (n == name) return std::string(text);
    return {};
}

// Matches the whole text, case included: "sfx_tap" gives sfx_tap, while "SFX_tap" and the numbered
// "sfx_cat_meow_1" give nullopt.
std::optional<AudioName> AudioNameFromText(std::string_view text) {
    for (const auto& [n, t] : kNames)
        if (t == text) return n;
    return std::nullopt;
}

}  // namespace Game::Audio
