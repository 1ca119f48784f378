#pragma once
// The player stands still while the game plays a sequence; the next stick touch or tap ends it.
#include "game/level/characters/player/PlayerFindEntityState.h"

namespace Game::Level {

class PlayerPauseState : public PlayerState {
public:
    void Initialize() override;
    void Dispose() override;

private:
    void OnTick();
    void OnOneSecondTick();
    Game::UI::GameView* _gameView = nullptr;

    INJECT_FIELDS_BASE(PlayerState, _gameView)
};

}  // namespace Game::Level
