#pragma once
// What every elevator state is given, and the looks they share.
#include "game/core/level/GameManager.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class ElevatorStateBase : public ElevatorState {
protected:
    ElevatorController* _elevator = nullptr;
    Game::Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;

    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }
    void ShowHud(bool shown);
    void ShowMeshes(bool shown);
    void ShowWorldMapSpot(bool shown);
    // The shell grows with the hotel level: only its mesh for the level shows.
    void UpdateOutsideWalls(int lvl);
    // Hidden straight to waiting or ready, by the hotel level.
    void CheckIsPurchasable();

    INJECT_FIELDS(_elevator, _timer, _gameManager)
};

}  // namespace Game::Level
