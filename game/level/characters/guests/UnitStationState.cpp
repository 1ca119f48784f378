#include "game/level/characters/guests/UnitStationState.h"

#include <cmath>

#include "game/level/characters/guests/UnitWalkToRemoveState.h"
#include "game/level/places/LevelView.h"
#include "platform/engine/GameObject.h"

namespace Game::Level::Unit {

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

void UnitStationWalkState::Initialize() {
    _unit->WalkTo(_target);
    _timer->TICK() += {this, &UnitStationWalkState::OnTick};
}

void UnitStationWalkState::Dispose() {
    _timer->TICK() -= {this, &UnitStationWalkState::OnTick};
}

void UnitStationWalkState::OnTick() {
    if (_arrived) return;
    OnWalkTick();
    if (_unit->CurrentState() != this) return;
    const Platform::Vector3 p = _unit->GetPosition();
    const float dx = p.x - _target.x, dz = p.z - _target.z;
    const bool near = std::sqrt(dx * dx + dz * dz) <= _config->DefaultDistanceTarget;
    if (!near && !_unit->HasArrived()) return;
    _arrived = true;
    _timer->TICK() -= {this, &UnitStationWalkState::OnTick};
    OnArrived();
}

}  // namespace Game::Level::Unit
