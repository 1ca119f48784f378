/*
 * Defines the categories that accompany a source or sink in resource reports and registers their
 * names.
 */
#pragma once
// Analytics: category of a resource event.
#include "game/core/data/EnumInfo.h"

namespace Orl {

// None is the default in OrlItem, so an item built without analytics codes is reported under None
// by GameManager's list functions.
enum class ResourceCategory : int { None = 0, Continuity = 1, Purchase = 2, Reward = 3, Boost = 4 };

}  // namespace Orl

MOORVALE_ENUM_INFO(Orl::ResourceCategory, "ResourceCategory",
                   std::pair{Orl::ResourceCategory::None, std::string_view("None")},
                   std::pair{Orl::ResourceCategory::Continuity, std::string_view("Continuity")},
                   std::pair{Orl::ResourceCategory::Purchase, std::string_view("Purchase")},
                   std::pair{Orl::ResourceCategory::Reward, std::string_view("Reward")},
                   std::pair{Orl::ResourceCategory::Boost, std::string_view("Boost")});
