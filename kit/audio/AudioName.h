#pragma once
// The sounds by name: code passes a member's name (AudioNameText) to the audio manager, and the
// sound table holds a sound of exactly that name. Values are fixed; the old card, chip and
// booster sounds (100 to 229) were never played here and are gone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Audio {

enum class AudioName : std::int32_t {
    PopupShow = 10,
    PopupStartLevelShow = 11,
    TapButton = 50,
    BackOrCancel = 51,
    ConfirmOrPick = 52,
    LevelUp = 53,
    TapOption = 54,
    Curtain = 55,
    Congrats = 60,
    FinalShowMilestone = 61,
    Stamp = 62,
    bgm_gameplay = 230,
    sfx_open_game = 231,
    sfx_tap = 232,
    sfx_openpopup = 233,
    sfx_watch_ads = 234,
    sfx_moneyfly = 235,
    sfx_moneyblow = 236,
    sfx_moneyfinish = 237,
    sfx_cleaning = 238,
    sfx_finish = 239,
    sfx_upgrade = 240,
    sfx_reward = 241,
    sfx_checkin = 242,
    sfx_checking = 243,
    sfx_item = 244,
    sfx_upgrade_abilities = 245,
    sfx_staff = 246,
    sfx_level_up = 247,
    sfx_claim = 248,
    sfx_hug_tip = 249,
    sfx_notification = 250,
    sfx_countdown_hugetip = 251,
    sfx_screen = 252,
    sfx_new_update = 253,
    sfx_cat_meow_ = 254,  // a prefix: the ambient sounds are "sfx_cat_meow_1" to "sfx_cat_meow_5"
};

// The member's name, the sound's name in the table; empty for a value with no member.
std::string AudioNameText(AudioName name);
std::optional<AudioName> AudioNameFromText(std::string_view text);

}  // namespace Game::Audio
