#pragma once
// Base of the states that look around: every 0.2 s the nearest place sets the camera's turn, and
// the buff countdowns run once a second.
#include "game/core/config/GameConfig.h"
#include "game/hud/GameView.h"
#include "game/level/characters/player/PlayerState.h"

namespace Game::Level {

class PlayerFindEntityState : public PlayerState {
public:
    void Initialize() override;
    void Dispose() override;

protected:
    virtual void OnHalfSecondTick();
    void OnOneSecondTick();
    Joystick* Stick() const { return _gameView ? _gameView->Joystick() : nullptr; }

    Game::UI::GameView* _gameView = nullptr;
    Game::Config::GameConfig* _config = nullptr;

    INJECT_FIELDS_BASE(PlayerState, _gameView, _config)
};

}  // namespace Game::Level
