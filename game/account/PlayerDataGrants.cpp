#include "game/account/PlayerDataGrants.h"

#include "game/account/PlayerDataManager.h"

namespace Game::Account {

void PlayerDataGrants::ApplyModifiers(const std::optional<nlohmann::json>& modifiers,
                                      const std::string& reason) {
    // An answer may land while the game quits; its grants still belong in the quit save.
    if (auto* owner = PlayerDataManager::Registered()) owner->UpdateModifiers(modifiers, reason);
}

}  // namespace Game::Account
