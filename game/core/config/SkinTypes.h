#pragma once
// Character family a skin dresses; a skin's family is its id / 100 * 100.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

enum class SkinTypes : int { Host = 0, Cleaner = 100, Receptionist = 200, Loader = 300 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::SkinTypes, "Orl.Config.SkinTypes",
                   std::pair{Orl::Config::SkinTypes::Host, std::string_view("Host")},
                   std::pair{Orl::Config::SkinTypes::Cleaner, std::string_view("Cleaner")},
                   std::pair{Orl::Config::SkinTypes::Receptionist, std::string_view("Receptionist")},
                   std::pair{Orl::Config::SkinTypes::Loader, std::string_view("Loader")});
