#pragma once
// A guest stands still: waiting in a queue of a place it plays the toilet wait, else plain idle.
#include "game/level/characters/guests/UnitState.h"

namespace Game::Level::Unit {

class UnitIdleState : public UnitState {
public:
    void Initialize() override;
    void Dispose() override {}
};

}  // namespace Game::Level::Unit
