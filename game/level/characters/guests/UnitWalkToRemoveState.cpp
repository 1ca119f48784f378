#include "game/level/characters/guests/UnitWalkToRemoveState.h"

namespace Game::Level::Unit {

void UnitWalkToRemoveState::Initialize() {
    _unit->Area = -1;
    if (_toExit) SetTarget(ExitPosition());
    UnitStationWalkState::Initialize();
}

}  // namespace Game::Level::Unit
