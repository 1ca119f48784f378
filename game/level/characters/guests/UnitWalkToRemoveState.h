#pragma once
// The guest walks to the level's exit and, once there, is handed back to its creator through
// ON_REMOVE (which disposes and removes it).
#include "game/level/characters/guests/UnitStationState.h"

namespace Game::Level::Unit {

class UnitWalkToRemoveState : public UnitStationWalkState {
public:
    // Toward the level's exit point.
    UnitWalkToRemoveState() : UnitStationWalkState({}), _toExit(true) {}
    explicit UnitWalkToRemoveState(Platform::Vector3 exit) : UnitStationWalkState(exit) {}
    void Initialize() override;

protected:
    void OnArrived() override { _unit->FireUnitRemove(); }

private:
    bool _toExit = false;
};

}  // namespace Game::Level::Unit
