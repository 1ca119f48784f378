/*
 * Walks a guest to the level's exit and there raises its removal, a single time however often
 * arrival is reported.
 */
#include "game/level/characters/guests/UnitWalkToRemoveState.h"

namespace Game::Level::Unit {

Platform::Vector3 UnitWalkToRemoveState::ExitPosition(const LevelView* levelView,
                                                      const UnitController& unit) {
    if (levelView)
        if (auto* spawn = levelView->UnitSpawnPoint()) return spawn->position();
    return unit.GetPosition();
}

void UnitWalkToRemoveState::Initialize() {
    // The goal must be set before the base Initialize, which plans the path to _endPosition.
    if (_toExit) _endPosition = ExitPosition(_context ? _context->TryGet<LevelView>() : nullptr, *_unit);
    UnitWalkState::Initialize();
    _unit->Area = -1;
}

void UnitWalkToRemoveState::OnReachDistance() {
    // Raised once: the creator disposes the guest from inside this call.
    if (auto* view = _unit->View())
        if (auto* agent = view->Agent()) agent->SetEnabled(false);
    if (_removed) return;
    // Set before the call, since the guest may be gone after it.
    _removed = true;
    _unit->FireUnitRemove();
}

}  // namespace Game::Level::Unit
