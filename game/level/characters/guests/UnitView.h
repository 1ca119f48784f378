#pragma once
// The scene side of every character: its animator record, its path-following agent and the pose of
// its body parts. There are no animation clips: each state's pose is made by moving the body's
// primitives (a walking bob and swinging arms, raised arms while carrying, lying down to sleep), so
// any renderer shows it.
#include "game/level/characters/guests/AnimationType.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"

namespace Game::Level::Unit {

class UnitView : public Platform::MonoBehaviour {
public:
    Platform::Animator* Animator() const { return _animator.Get(); }
    Platform::NavMeshAgent* Agent() const { return _agent.Get(); }
    Platform::Transform* InventoryHolder() const { return _inventoryHolder.Get(); }
    Platform::Transform* Body() const { return _body.Get(); }
    // A new model takes over the figure: its transform is posed as the body, its animator (when it
    // has one) plays the figure's animations; the current animation goes on on it.
    void SetModel(Platform::Transform* body, Platform::Animator* animator);

    // The animation named by type, from the given normalised time.
    void PlayAnimation(AnimationType type, float normalizedTime = 0);
    virtual void PlayWalkAnimation();
    virtual void PlayIdleAnimation();
    virtual void Clean();
    virtual void Reception();
    virtual void Throw();
    void Sleep();
    // Walks with the carrying layer on when items are carried.
    void Walk(int carriedCount);
    void SetLayerWeight(int carriedCount);
    AnimationType Current() const { return _current; }

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(Platform::FieldVisitor& v) override;

protected:
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::NavMeshAgent> _agent;
    Platform::Handle<Platform::Transform> _body, _armLeft, _armRight, _inventoryHolder;
    AnimationType _current = AnimationType::Idle;
    Platform::Vector3 _bodyRest{}, _armLeftRest{}, _armRightRest{};
};

}  // namespace Game::Level::Unit
