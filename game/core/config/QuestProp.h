/*
 * Lists the tasks a quest can ask for as consecutive codes from 0 to 18 and registers each name,
 * so quest data can refer to a task by number or by text.
 */
#pragma once
// What a partner-platform quest asks for.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// None is 0, so a zero-initialised value means no task and still counts as defined. A new task
// needs a number of its own as well as an entry in the name table.
enum class QuestProp : int {
    None = 0,
    JoinTelegramGroup = 1,
    JoinDiscord = 2,
    JoinChannel = 3,
    FollowOnX = 4,
    FollowSEIOnX = 5,
    VisitWebsite = 6,
    BitgetWallet = 7,
    DailyLogin = 8,
    LinkEmail = 9,
    ConnectSEIWallet = 10,
    InviteFriend = 11,
    DailyRetweet = 12,
    DailyReply = 13,
    DailyQuote = 14,
    CompleteDailyQuest = 15,
    // The X is part of the literal name: a lookup of "PlayTime_5_Minutes" matches no member.
    PlayTime_X_Minutes = 16,
    FullyUpgradeWorld_1 = 17,
    FullyUpgradeWorld_2 = 18
};

}  // namespace Orl::Config

// The texts are separate from the member names above, so renaming a member does not change what
// lookups accept. A member left out of this list still compiles, but EnumName returns an empty
// text for it and IsDefined is false.
MOORVALE_ENUM_INFO(
    Orl::Config::QuestProp, "Orl.Config.QuestProp",
    std::pair{Orl::Config::QuestProp::None, std::string_view("None")},
    std::pair{Orl::Config::QuestProp::JoinTelegramGroup, std::string_view("JoinTelegramGroup")},
    std::pair{Orl::Config::QuestProp::JoinDiscord, std::string_view("JoinDiscord")},
    std::pair{Orl::Config::QuestProp::JoinChannel, std::string_view("JoinChannel")},
    std::pair{Orl::Config::QuestProp::FollowOnX, std::string_view("FollowOnX")},
    std::pair{Orl::Config::QuestProp::FollowSEIOnX, std::string_view("FollowSEIOnX")},
    std::pair{Orl::Config::QuestProp::VisitWebsite, std::string_view("VisitWebsite")},
    std::pair{Orl::Config::QuestProp::BitgetWallet, std::string_view("BitgetWallet")},
    std::pair{Orl::Config::QuestProp::DailyLogin, std::string_view("DailyLogin")},
    std::pair{Orl::Config::QuestProp::LinkEmail, std::string_view("LinkEmail")},
    std::pair{Orl::Config::QuestProp::ConnectSEIWallet, std::string_view("ConnectSEIWallet")},
    std::pair{Orl::Config::QuestProp::InviteFriend, std::string_view("InviteFriend")},
    std::pair{Orl::Config::QuestProp::DailyRetweet, std::string_view("DailyRetweet")},
    std::pair{Orl::Config::QuestProp::DailyReply, std::string_view("DailyReply")},
    std::pair{Orl::Config::QuestProp::DailyQuote, std::string_view("DailyQuote")},
    std::pair{Orl::Config::QuestProp::CompleteDailyQuest, std::string_view("CompleteDailyQuest")},
    std::pair{Orl::Config::QuestProp::PlayTime_X_Minutes, std::string_view("PlayTime_X_Minutes")},
    std::pair{Orl::Config::QuestProp::FullyUpgradeWorld_1, std::string_view("FullyUpgradeWorld_1")},
    std::pair{Orl::Config::QuestProp::FullyUpgradeWorld_2, std::string_view("FullyUpgradeWorld_2")});
