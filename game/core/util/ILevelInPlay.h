#pragma once
// Where the game-wide helpers and the HUD find the level being played.
#include "kit/core/seams/Seam.h"

namespace Game {
class GameManager;
}

namespace Orl {

class ILevelInPlay : public Dask::Core::SeamImplementation {
public:
    // The game manager of the level in play; none outside a level.
    virtual Game::GameManager* CurrentGameManager() const = 0;
};

// No level has been played yet (what the helpers see before the play state wires its own).
class NoLevelInPlay final : public ILevelInPlay {
public:
    Game::GameManager* CurrentGameManager() const override { return nullptr; }
    std::string_view ImplementationName() const override { return "NoLevelInPlay"; }
    bool IsStandIn() const override { return true; }
};

}  // namespace Orl
