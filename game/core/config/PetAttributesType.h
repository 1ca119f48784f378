#pragma once
// Whether a pet attribute adds a number or a percentage.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

enum class PetAttributesType : int { boost_number = 0, boost_percentage = 1 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::PetAttributesType, "Orl.Config.PetAttributesType",
                   std::pair{Orl::Config::PetAttributesType::boost_number, std::string_view("boost_number")},
                   std::pair{Orl::Config::PetAttributesType::boost_percentage,
                             std::string_view("boost_percentage")});
