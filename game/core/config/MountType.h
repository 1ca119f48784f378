/*
 * Lists the mounts and registers a text for each, under a dotted type name that includes the
 * namespace.
 */
#pragma once
// Mount shown under the player during the speed buff.
#include "game/core/data/EnumInfo.h"

namespace Orl::Config {

// None is 0, so a value-initialised MountType means no mount.
enum class MountType : int { None = 0, Skateboard = 1, Unicorn = 2, XmasSleigh = 3 };

}  // namespace Orl::Config

MOORVALE_ENUM_INFO(Orl::Config::MountType, "Orl.Config.MountType",
                   std::pair{Orl::Config::MountType::None, std::string_view("None")},
                   std::pair{Orl::Config::MountType::Skateboard, std::string_view("Skateboard")},
                   std::pair{Orl::Config::MountType::Unicorn, std::string_view("Unicorn")},
                   std::pair{Orl::Config::MountType::XmasSleigh, std::string_view("XmasSleigh")});
