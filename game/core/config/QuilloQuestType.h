/*
 * Sorts quests into four groups and registers the group names for table lookups.
 */
#pragma once
// Group of a partner-platform quest.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// There is no member for 0. Daily is 2 here but 1 in QuilloQuestClaimTime, so never carry the
// number across.
enum class QuilloQuestType : int { Social = 1, Daily = 2, Game = 3, NFT = 4 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::QuilloQuestType, "Orl.Config.QuilloQuestType",
                   std::pair{Orl::Config::QuilloQuestType::Social, std::string_view("Social")},
                   std::pair{Orl::Config::QuilloQuestType::Daily, std::string_view("Daily")},
                   std::pair{Orl::Config::QuilloQuestType::Game, std::string_view("Game")},
                   std::pair{Orl::Config::QuilloQuestType::NFT, std::string_view("NFT")});
