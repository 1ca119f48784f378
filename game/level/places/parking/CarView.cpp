/*
 * Shows a car's current pose in the scene. PlayAnimation stores the pose and passes it on to the
 * animator and the trail; Update reads the stored pose each frame and turns the wheels while it is
 * Walk. The parts are reached through handles that are looked up and checked at each use, so a
 * template can leave some of them out.
 */
#include "game/level/places/parking/CarView.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game::Level {

REGISTER_COMPONENT(CarView);

Platform::Transform* CarView::LocalTransform() const {
    // A template without a separate body hands out the object's own transform, so the whole car
    // turns instead.
    auto* t = _localTransform.Get();
    return t ? t : transform();
}

void CarView::Awake() {
    if (auto* emote = _emote.Get()) emote->SetActive(false);
}

namespace {
// The clip a figure's animator holds for each pose.
const char* ClipName(Car::AnimationType type) {
    switch (type) {
        case Car::AnimationType::Walk:
            return "Walk";
        case Car::AnimationType::Idle:
            return "Idle";
        case Car::AnimationType::Sleep:
            return "Sleep";
        case Car::AnimationType::Clean:
            return "Clean";
        case Car::AnimationType::Toilet:
            return "Toilet";
        case Car::AnimationType::Reception:
            return "Reception";
        case Car::AnimationType::Carry:
            return "Carry";
        case Car::AnimationType::Sit:
            return "Sit";
        case Car::AnimationType::SpeedBuff:
            return "SpeedBuff";
        case Car::AnimationType::Make:
            return "Make";
        case Car::AnimationType::Jump:
            return "Jump";
    }
    // Reached only by a value outside the enum, such as one cast from 11; it plays as Idle.
    return "Idle";
}
}  // namespace

void CarView::PlayAnimation(Car::AnimationType type) {
    _currentType = type;
    if (auto* a = _animator.Get()) a->Play(ClipName(type));
    if (auto* trail = _speedTrail.Get()) trail->SetActive(type == Car::AnimationType::Walk);
}

void CarView::Update() {
    // The wheels stop at their last angle and _timeValue is kept, so the next drive turns on from
    // there without a jump.
    if (_currentType != Car::AnimationType::Walk) return;
    // One wheel turn every 0.4 s while driving.
    _timeValue += static_cast<float>(Platform::Time::deltaTime());
    // The angle comes from the total driving time: 0.1 s gives 90 degrees, 0.5 s gives 450, a full
    // turn and a quarter.
    const float angle = _timeValue * 900.0f;
    for (auto& h : _wheels)
        if (auto* w = h.Get()) w->SetLocalEulerAngles({angle, 0, 90});
}

void CarView::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_localTransform", _localTransform)
        .Field("_navMeshAgent", _navMeshAgent)
        .Field("_animator", _animator)
        .Field("_speedTrail", _speedTrail)
        .Field("_skateBoard", _skateBoard)
        .Field("_emote", _emote)
        .Field("_wheels", _wheels)
        .Field("Index", Index);
}

}  // namespace Game::Level

namespace Game::Level::Car {

// Its short class name is the staff figure's (Game::Level::Unit::UnitStaffView): registered under
// that name it would replace the staff figure in every template that names it.
static const bool carUnitStaffViewRegistered =
    (::Platform::ComponentRegistry::Register<UnitStaffView>("CarUnitStaffView"), true);

void UnitStaffView::VisitFields(Platform::FieldVisitor& v) {
    // The base fields go first; without this call a van would lose its wheels, trail and pool
    // index.
    CarView::VisitFields(v);
    v.Field("_inventoryHolder", _inventoryHolder);
}

}  // namespace Game::Level::Car
