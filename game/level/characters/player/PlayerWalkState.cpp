#include "game/level/characters/player/PlayerWalkState.h"

#include <cmath>

#include "game/level/characters/player/PlayerIdleState.h"
#include "platform/engine/Mathf.h"
#include "platform/navigation/NavGrid.h"

namespace Game::Level {

namespace {
// target - current in degrees, wrapped into (-180, 180].
float WrappedDelta(float target, float current) {
    float d = target - current;
    d -= 360.0f * std::floor(d / 360.0f);
    d = Platform::Mathf::Clamp(d, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Where a step from `from` toward `to` ends on the grid: a blocked step slides along the wall on
// the free axis, and a walk caught inside a wall may only lead out of it.
Platform::Vector3 StayOnGround(const Platform::NavGrid& grid, Platform::Vector3 from, Platform::Vector3 to) {
    // Caught where a wall has just come up: any step that leads out is allowed.
    if (!grid.IsWalkable(from)) {
        if (grid.IsWalkable(to)) return to;
        const Platform::Vector3 out = grid.NearestWalkable(from);
        const auto flat = [](Platform::Vector3 a, Platform::Vector3 b) {
            return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
        };
        return flat(to, out) < flat(from, out) ? to : from;
    }
    // A step that stays on the ground (and jumps no thin wall or corner on the way) is taken.
    const auto clear = [&](Platform::Vector3 p) { return grid.IsWalkable(p) && grid.LineIsClear(from, p); };
    if (clear(to)) return to;
    // Blocked, the walk slides along whichever axis is free.
    const Platform::Vector3 alongX{to.x, from.y, from.z}, alongZ{from.x, from.y, to.z};
    if (clear(alongX)) return alongX;
    if (clear(alongZ)) return alongZ;
    return from;
}

}  // namespace

void PlayerWalkState::Initialize() {
    PlayerFindEntityState::Initialize();
    _walkSpeed = _player->Model.WalkSpeed;
    _rotateSpeed = _player->Model.RotateSpeed;
    if (auto* v = _player->View()) {
        if (auto* agent = v->Agent()) {
            agent->SetEnabled(true);
            agent->ResetPath();
        }
        v->Walk(CarriedCount());
    }
    _timer->TICK() += {this, &PlayerWalkState::OnTick};
}

void PlayerWalkState::Dispose() {
    PlayerFindEntityState::Dispose();
    _timer->TICK() -= {this, &PlayerWalkState::OnTick};
}

void PlayerWalkState::OnTick() {
    auto* stick = Stick();
    if (!stick || !stick->IsTouched) {
        _player->SwitchToState(std::make_unique<PlayerIdleState>());
        return;
    }
    Step(stick->Horizontal, stick->Vertical, static_cast<float>(_timer->DeltaTime()));
}

void PlayerWalkState::Step(float h, float v, float dt) {
    auto* view = _player->View();
    if (!view) return;
    Platform::Transform* t = view->transform();
    float cameraYaw = 0;
    if (auto* camera = _gameView ? _gameView->CameraController() : nullptr)
        cameraYaw = camera->transform()->eulerAngles().y;
    const float targetYaw = cameraYaw + std::atan2(h, v) * 57.29578f;
    const Platform::Vector3 euler = t->localEulerAngles();
    const float d0 = WrappedDelta(targetYaw, euler.y);
    const float f = std::min(1.0f, std::abs(d0) / 90.0f);
    const float turn = Platform::Mathf::Clamp01((h * h + v * v) * dt * _rotateSpeed);
    t->SetLocalEulerAngles({0, euler.y + turn * d0, euler.z});
    const float speed = std::sqrt(h * h + v * v) * (1 - f) * _walkSpeed;
    Platform::Vector3 forward = t->forward();
    forward.y = 0;
    forward = forward.magnitude() > 1e-5f ? forward.normalized() : Platform::Vector3{};
    const Platform::Vector3 from = t->position();
    Platform::Vector3 to = from + forward * (speed * dt);
    if (auto* grid = Platform::NavGrid::Current()) to = StayOnGround(*grid, from, to);
    t->SetPosition(to);
}

}  // namespace Game::Level
