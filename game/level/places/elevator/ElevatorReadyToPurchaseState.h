#pragma once
// The elevator's spot takes its price in cash steps, a flying bill on every step, or the rest
// with gems. The price left is not saved: after a reload the full price is asked again.
#include "game/level/places/elevator/ElevatorStateBase.h"

namespace Game::Level {

class ElevatorReadyToPurchaseState : public ElevatorStateBase {
public:
    void Initialize() override;
    void Dispose() override;
    void PlayerOnItem(ItemController* spot);
    void UnlockElevator(ItemController* spot = nullptr);
    void OnLvlChanged(int lvl) { UpdateOutsideWalls(lvl); }

private:
    bool _isPlaySFX = false;
    int _prevPrice = 0;
    bool _purchased = false;
};

}  // namespace Game::Level
