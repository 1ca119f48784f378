/*
 * Gives the station states shared helpers for moving, posing and sending off the guest, which do
 * nothing to a figure that has gone. Walking states also get a guard that passes on their arrival
 * once.
 */
#include "game/level/characters/guests/UnitStationState.h"

#include <cmath>

#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "game/level/places/LevelView.h"
#include "platform/engine/GameObject.h"

namespace Game::Level::Unit {

// The exit is the level's spawn point; without a context, level view or spawn point it falls back
// to the zero position.
Platform::Vector3 UnitStationState::ExitPosition() const {
    if (auto* levelView = _context ? _context->TryGet<LevelView>() : nullptr)
        if (auto* spawn = levelView->UnitSpawnPoint()) return spawn->position();
    return {};
}

void UnitStationState::WalkOut() {
    _unit->SwitchToState(std::make_unique<UnitWalkToRemoveState>(ExitPosition()));
}

void UnitStationState::SetAgent(bool enabled) {
    if (auto* view = _unit->View())
        if (auto* agent = view->Agent()) agent->SetEnabled(enabled);
}

void UnitStationState::PlaceBody(Platform::Vector3 position, float yaw) {
    if (auto* view = _unit->View()) {
        view->transform()->SetPosition(position);
        view->transform()->SetEulerAngles({0, yaw, 0});
    }
}

void UnitStationState::PlayAnimation(AnimationType type) {
    if (auto* view = _unit->View()) view->PlayAnimation(type);
}

void UnitStationWalkState::OnReachDistance() {
    if (_arrived) return;
    // Set before OnArrived runs, so a repeated report, even one made from inside it, is ignored.
    _arrived = true;
    OnArrived();
}

void UnitStationWalkState::WalkOut() {
    _unit->SwitchToState(std::make_unique<UnitWalkToRemoveState>());
}

}  // namespace Game::Level::Unit
