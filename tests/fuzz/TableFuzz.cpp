// Tables and world layouts: a TSV table of the shop's shape and a layout of any text.
#include "game/core/config/ConfigShop.h"
#include "game/level/places/MoorvalePlacesManager.h"
#include "tests/fuzz/FuzzTarget.h"

MOORVALE_FUZZ_TARGET(Table) {
    FuzzSupport::QuietOnce();
    const std::string text(FuzzSupport::Text(data, size));
    Orl::Config::ConfigShop table;
    table.LoadFromString(text);
    std::string error;
    (void)Game::Level::MoorvalePlacesManager::ParseLayout(text, error);
    return 0;
}
