#pragma once
// Stand-in for the player character: its own context and state machine, no movement yet.
#include "game/level/characters/PlayerView.h"
#include "kit/core/states/StateManager.h"
#include "platform/engine/Handle.h"

namespace Game::Level {

class PlayerController : public Game::Core::StateController<Game::Core::State> {
public:
    PlayerController(PlayerView* view, Injection::Context& context);
    PlayerView* View() const { return _view.Get(); }
    // Ends its state and removes the character from the level.
    void Dispose() override;
    int RemainBuffTime = 0;
    int RemainBuffCarryTime = 0;

private:
    Platform::Handle<PlayerView> _view;
};

}  // namespace Game::Level
