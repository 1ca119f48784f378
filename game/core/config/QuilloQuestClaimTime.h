#pragma once
// How often a partner-platform quest can be claimed.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

enum class QuilloQuestClaimTime : int { Once = 0, Daily = 1 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::QuilloQuestClaimTime, "Orl.Config.QuilloQuestClaimTime",
                   std::pair{Orl::Config::QuilloQuestClaimTime::Once, std::string_view("Once")},
                   std::pair{Orl::Config::QuilloQuestClaimTime::Daily, std::string_view("Daily")});
