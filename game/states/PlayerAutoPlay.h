#pragma once
// A replay's automatic-play switch acts on the player of the level in play.
#include "kit/ui/ScriptedAutoPlay.h"

namespace Game {
class GameManager;
}

namespace Game::States {

class PlayerAutoPlay final : public Dask::UI::IAutoPlay {
public:
    // The level's game manager, which outlives this (the play state unwires it first).
    explicit PlayerAutoPlay(GameManager& gameManager) : _gameManager(gameManager) {}
    // Nothing while the level has no player.
    void SetAutoPlay(bool on) override;
    std::string_view ImplementationName() const override { return "PlayerAutoPlay"; }

private:
    GameManager& _gameManager;
};

}  // namespace Game::States
