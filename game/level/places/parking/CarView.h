#pragma once
// A car of the car park in the scene: its body (the local transform that turns), an optional
// path-finding agent and trail, and the pool it came from. Cars have no animation clips; the wheels
// of the template turn while the car moves.
#include "platform/engine/Animator.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game::Level::Car {

enum class AnimationType : int {
    Walk = 0,
    Idle = 1,
    Sleep = 2,
    Clean = 3,
    Toilet = 4,
    Reception = 5,
    Carry = 6,
    Sit = 7,
    SpeedBuff = 8,
    Make = 9,
    Jump = 10
};

}  // namespace Game::Level::Car

namespace Game::Level {

class CarView : public Platform::MonoBehaviour {
public:
    Platform::Transform* LocalTransform() const;
    Platform::NavMeshAgent* NavMeshAgent() const { return _navMeshAgent.Get(); }
    Platform::Animator* Animator() const { return _animator.Get(); }
    Platform::Vector3 Position() const { return transform()->position(); }
    void SetPosition(Platform::Vector3 p) { transform()->SetPosition(p); }
    Platform::Vector3 InitialAngle{};
    // The pool the figure came from and goes back to.
    int Index = 0;

    // The pose keyed by the guests' animation kinds: a moving car spins its wheels, an idle one stops.
    void PlayAnimation(Car::AnimationType type);
    Car::AnimationType CurrentType() const { return _currentType; }

    void Awake() override;
    void Update() override;
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::Transform> _localTransform;
    Platform::Handle<Platform::NavMeshAgent> _navMeshAgent;
    // Optional: a figure with clips (a rider, a driver) plays the pose by its name as the guests do.
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::GameObject> _speedTrail, _skateBoard, _emote;
    std::vector<Platform::Handle<Platform::Transform>> _wheels;
    Car::AnimationType _currentType = Car::AnimationType::Idle;
    float _timeValue = 0;
};

}  // namespace Game::Level

namespace Game::Level::Car {

// A car figure that carries something on board (a delivery van): the point its load hangs from.
class UnitStaffView : public CarView {
public:
    Platform::Transform* InventoryHolder() const { return _inventoryHolder.Get(); }
    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::Transform> _inventoryHolder;
};

}  // namespace Game::Level::Car
