#include "game/level/characters/guests/UnitWalkState.h"

#include "game/core/config/FirebaseManager.h"
#include "game/level/characters/guests/UnitIdleState.h"

namespace Game::Level::Unit {

void UnitWalkState::Initialize() {
    _unit->Model.WalkSpeed = Brisko::Analytics::FirebaseManager::Instance().GetFloatConfig(
        Brisko::Analytics::RemoteConfigKey::client_movespd, 2.0f);
    if (auto* view = _unit->View()) view->Walk(0);
    _straight = !_unit->WalkTo(_endPosition);
    if (_straight) {
        if (auto* agent = _unit->View() ? _unit->View()->Agent() : nullptr) agent->SetEnabled(false);
    }
    _timer->TICK() += {this, &UnitWalkState::OnTick};
}

void UnitWalkState::OnTick() {
    auto* view = _unit->View();
    // A guest without a body (tests, or one whose body went back to its pool) has nowhere to walk:
    // it is there at once, as its path agent would say.
    if (!view) {
        OnReachDistance();
        return;
    }
    OnWalkTick();
    if (_unit->CurrentState() != this) return;
    auto* root = view->transform();
    Platform::Vector3 at = root->position();
    if (_straight) {
        Platform::Vector3 to = _endPosition - at;
        to.y = 0;
        const float dist = to.magnitude();
        const float step = _unit->Model.WalkSpeed * static_cast<float>(_timer->DeltaTime());
        if (dist > 1e-4f) {
            at = dist <= step ? Platform::Vector3{_endPosition.x, at.y, _endPosition.z}
                              : at + to * (step / dist);
            root->SetPosition(at);
            root->LookAt(root->position() + to);
        }
    }
    const float threshold = _config ? _config->DefaultDistanceTarget : 0.2f;
    // A goal just off the grid is moved to its nearest walkable cell: the end of the path counts too.
    const bool pathDone = !_straight && _unit->HasArrived();
    if (Platform::Vector3::Distance(at, _endPosition) <= threshold || pathDone) OnReachDistance();
}

void UnitWalkState::OnReachDistance() {
    if (ON_REACH_DISTANCE) {
        auto callback = ON_REACH_DISTANCE;
        callback();
    }
    if (_unit->CurrentState() == this) _unit->SwitchToState(std::make_unique<UnitIdleState>());
}

void UnitWalkState::Dispose() {
    _timer->TICK() -= {this, &UnitWalkState::OnTick};
}

}  // namespace Game::Level::Unit
