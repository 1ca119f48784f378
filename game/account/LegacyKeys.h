#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/account/PlayerGeneralData.h"

namespace Game::Account {

// The legacy-key table, in its fixed order: key and the type it was stored with.
const std::vector<std::pair<std::string, PlayerPrefType>>& LegacyKeyTable();

}  // namespace Game::Account
