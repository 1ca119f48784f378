#pragma once
// The grants of every wrapped web call go to the player data manager, the save owner, which
// applies them to the saves.
#include "kit/backend/APIManagerWrapper.h"

namespace Game::Account {

class PlayerDataGrants final : public Orl::IGrantReceiver {
public:
    // Dropped while no manager is registered.
    void ApplyModifiers(const std::optional<nlohmann::json>& modifiers, const std::string& reason) override;
    std::string_view ImplementationName() const override { return "PlayerDataGrants"; }
};

}  // namespace Game::Account
