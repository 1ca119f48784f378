#pragma once
// The looks the elevator's states share, and the registry they read the world from.
#include "game/core/level/GameManager.h"
#include "game/level/places/elevator/ElevatorController.h"
#include "kit/core/timer/Timer.h"

namespace Game::Level {

class ElevatorStateBase : public ElevatorState {
protected:
    GameManager* _gameManager = nullptr;

    int WorldLvl() const { return _gameManager->Model->LoadLvl(); }
    void ShowHud(bool shown);
    void ShowMeshes(bool shown);
    void ShowWorldMapSpot(bool shown);
    // The shell grows with the hotel level: only its mesh for the level shows.
    void UpdateOutsideWalls(int lvl);
    // Hidden straight to waiting or ready, by the hotel level.
    void CheckIsPurchasable();

    INJECT_FIELDS_BASE(ElevatorState, _gameManager)
};

}  // namespace Game::Level
