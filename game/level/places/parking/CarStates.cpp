#include "game/level/places/parking/CarStates.h"

#include "platform/engine/Quaternion.h"

namespace Game::Level {

void CarIdleState::Initialize() {
    if (auto* v = _unit->View()) {
        if (auto* agent = v->NavMeshAgent()) agent->SetEnabled(false);
        v->PlayAnimation(Car::AnimationType::Idle);
    }
}

void CarMoveState::Initialize() {
    // Cars keep to the car park's open lane: they steer straight at the point, turning as they go.
    if (auto* v = _unit->View()) {
        if (auto* agent = v->NavMeshAgent()) agent->SetEnabled(false);
        v->PlayAnimation(Car::AnimationType::Walk);
    }
    _timer->TICK() += {this, &CarMoveState::OnTick};
}

void CarMoveState::OnTick() {
    auto* view = _unit->View();
    // A car without a body (tests, or one whose body went back to its pool) is there at once.
    if (!view) {
        OnArrive();
        return;
    }
    auto* root = view->transform();
    const float dt = static_cast<float>(_timer->DeltaTime());
    Platform::Vector3 at = root->position();
    Platform::Vector3 to = _endPosition - at;
    to.y = 0;
    const float dist = to.magnitude();
    const float threshold = _config ? _config->DefaultDistanceTarget : 0.2f;
    if (dist > 1e-4f) {
        const float step = _unit->Model.WalkSpeed * dt;
        at = dist <= step ? Platform::Vector3{_endPosition.x, at.y, _endPosition.z} : at + to * (step / dist);
        root->SetPosition(at);
        const auto facing = Platform::Quaternion::LookRotation(to);
        root->SetRotation(Platform::Quaternion::RotateTowards(root->rotation(), facing,
                                                              _unit->Model.RotateSpeed * 60.0f * dt));
    }
    if (Platform::Vector3::Distance(at, _endPosition) <= threshold) OnArrive();
}

void CarMoveState::OnArrive() {
    // The switch ends this state: what follows must not touch it.
    CarController* unit = _unit;
    unit->SwitchToState(std::make_unique<CarIdleState>());
    unit->FireArrive();
}

void CarMoveState::Dispose() {
    _timer->TICK() -= {this, &CarMoveState::OnTick};
}

void CarMoveToRemoveState::Initialize() {
    CarMoveState::Initialize();
    _unit->Area = -1;
}

void CarMoveToRemoveState::OnArrive() {
    _timer->TICK() -= {this, &CarMoveState::OnTick};
    _unit->FireRemove();
}

}  // namespace Game::Level
