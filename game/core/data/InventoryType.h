/*
 * Names the supplies that are carried about and registers the names for text lookups. GameManager
 * uses these values as keys when it looks for a supply's view in the utility place.
 */
#pragma once
// Carried supply kinds.
#include "game/core/data/EnumInfo.h"

namespace Game::Config {

// PaperAndCoal is a code of its own, not a combination of flags: joining 1 and 3 as bits gives 3,
// which is SaunaCoal.
enum class InventoryType : int {
    None = 0,
    ToiletPaper = 1,
    SodaCan = 2,
    SaunaCoal = 3,
    PaperAndCoal = 4,
    Sushi = 5,
    Ramen = 6,
    Towel = 7,
    Tea = 8,
    Sake = 9,
    Onigiri = 10
};

}  // namespace Game::Config

// The macro names Orl::EnumInfo in full, so an enumeration from another namespace can be
// registered too.
MOORVALE_ENUM_INFO(Game::Config::InventoryType, "Game.Config.InventoryType",
                   std::pair{Game::Config::InventoryType::None, std::string_view("None")},
                   std::pair{Game::Config::InventoryType::ToiletPaper, std::string_view("ToiletPaper")},
                   std::pair{Game::Config::InventoryType::SodaCan, std::string_view("SodaCan")},
                   std::pair{Game::Config::InventoryType::SaunaCoal, std::string_view("SaunaCoal")},
                   std::pair{Game::Config::InventoryType::PaperAndCoal, std::string_view("PaperAndCoal")},
                   std::pair{Game::Config::InventoryType::Sushi, std::string_view("Sushi")},
                   std::pair{Game::Config::InventoryType::Ramen, std::string_view("Ramen")},
                   std::pair{Game::Config::InventoryType::Towel, std::string_view("Towel")},
                   std::pair{Game::Config::InventoryType::Tea, std::string_view("Tea")},
                   std::pair{Game::Config::InventoryType::Sake, std::string_view("Sake")},
                   std::pair{Game::Config::InventoryType::Onigiri, std::string_view("Onigiri")});
