/*
 * Ends the shared walk by switching the guest to its request state instead of idling.
 */
#include "game/level/characters/guests/UnitWalkToRequestState.h"

#include "game/level/characters/guests/UnitRequestState.h"

namespace Game::Level::Unit {

void UnitWalkToRequestState::OnReachDistance() {
    _unit->SwitchToState(std::make_unique<UnitRequestState>(_controller));
}

}  // namespace Game::Level::Unit
