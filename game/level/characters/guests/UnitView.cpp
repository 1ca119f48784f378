#include "game/level/characters/guests/UnitView.h"

#include <cmath>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace Game::Level::Unit {

REGISTER_COMPONENT(UnitView);

void UnitView::Awake() {
    if (!_animator) _animator = Platform::Handle<Platform::Animator>(GetComponent<Platform::Animator>());
    if (!_agent) _agent = Platform::Handle<Platform::NavMeshAgent>(GetComponent<Platform::NavMeshAgent>());
    if (auto* b = _body.Get()) _bodyRest = b->localPosition();
    if (auto* a = _armLeft.Get()) _armLeftRest = a->localPosition();
    if (auto* a = _armRight.Get()) _armRightRest = a->localPosition();
}

void UnitView::SetModel(Platform::Transform* body, Platform::Animator* animator) {
    _body = Platform::Handle<Platform::Transform>(body);
    if (body) _bodyRest = body->localPosition();
    if (animator) _animator = Platform::Handle<Platform::Animator>(animator);
    PlayAnimation(_current);
}

void UnitView::PlayAnimation(AnimationType type, float normalizedTime) {
    _current = type;
    if (auto* a = _animator.Get()) a->Play(AnimationName(type), 0, normalizedTime);
}

void UnitView::PlayWalkAnimation() {
    PlayAnimation(AnimationType::Walk);
}
void UnitView::PlayIdleAnimation() {
    PlayAnimation(AnimationType::Idle);
}
void UnitView::Clean() {
    PlayAnimation(AnimationType::Clean);
}
void UnitView::Reception() {
    PlayAnimation(AnimationType::Reception);
}
void UnitView::Throw() {
    PlayAnimation(AnimationType::Throw);
}
void UnitView::Sleep() {
    PlayAnimation(AnimationType::Sleep);
}

void UnitView::Walk(int carriedCount) {
    SetLayerWeight(carriedCount);
    PlayWalkAnimation();
}

void UnitView::SetLayerWeight(int carriedCount) {
    if (auto* a = _animator.Get()) a->SetLayerWeight(1, carriedCount > 0 ? 1.0f : 0.0f);
}

void UnitView::LateUpdate() {
    auto* a = _animator.Get();
    if (!a) return;
    const float t = a->NormalizedTime(0);
    const bool carrying = a->GetLayerWeight(1) > 0.5f;
    const bool walking = _current == AnimationType::Walk || _current == AnimationType::Skate ||
                         _current == AnimationType::UnicornRun;
    const float phase = t * 2.0f * 3.14159265f * 2.0f;  // two steps a cycle
    if (auto* b = _body.Get()) {
        if (_current == AnimationType::Sleep) {
            b->SetLocalPosition({_bodyRest.x, 0.45f, _bodyRest.z});
            b->SetLocalEulerAngles({90, 0, 0});
        } else {
            const float bob = walking ? std::abs(std::sin(phase)) * 0.12f : 0.0f;
            b->SetLocalPosition({_bodyRest.x, _bodyRest.y + bob, _bodyRest.z});
            b->SetLocalEulerAngles({walking ? 6.0f : 0.0f, 0, 0});
        }
    }
    auto poseArm = [&](Platform::Transform* arm, Platform::Vector3 rest, float side) {
        if (!arm) return;
        if (carrying) {
            // Both arms forward, as if holding a stack.
            arm->SetLocalPosition({rest.x, rest.y + 0.15f, rest.z + 0.35f});
            arm->SetLocalEulerAngles({-80, 0, 0});
        } else if (walking) {
            arm->SetLocalPosition(rest);
            arm->SetLocalEulerAngles({std::sin(phase) * 35.0f * side, 0, 0});
        } else {
            arm->SetLocalPosition(rest);
            arm->SetLocalEulerAngles({0, 0, 0});
        }
    };
    poseArm(_armLeft.Get(), _armLeftRest, 1);
    poseArm(_armRight.Get(), _armRightRest, -1);
}

void UnitView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_animator", _animator)
        .Field("_agent", _agent)
        .Field("_body", _body)
        .Field("_armLeft", _armLeft)
        .Field("_armRight", _armRight)
        .Field("_inventoryHolder", _inventoryHolder);
}

}  // namespace Game::Level::Unit
