#pragma once
// Bought: the doors open to a player within reach, and the spot in front opens the world map.
#include "game/level/places/elevator/ElevatorStateBase.h"

namespace Game::Level {

class ElevatorPurchasedState : public ElevatorStateBase {
public:
    void Initialize() override;
    void Dispose() override;
    void OnSecondTick();
    void OnLvlChanged(int lvl) { UpdateOutsideWalls(lvl); }

    static constexpr float _openDoorDistance = 8.0f;
};

}  // namespace Game::Level
