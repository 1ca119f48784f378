#pragma once
// A mount model: what the player rides during the speed buff, and what a bonus pick-up shows on
// its stand. The player view takes it from its mount pool by the mount's table id.
#include "game/level/characters/guests/AnimationType.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace Game::Level {

class MountView : public Platform::MonoBehaviour {
public:
    // The model's own transform, scaled by the player view; the component's when none is set.
    Platform::Transform* LocalTransform() const;

    void PlayAnimation(AnimationType type, float time);
    void Run();
    void Jump();
    virtual void PlayIdleAnimation();
    void Sleep();
    void Service(AnimationType type);
    void UpdateCurrentAnimation(int ignored);
    static float GetRandomTime();

    void Hide();
    void Unhide();
    Platform::Vector3 Position() const;
    void SetPosition(Platform::Vector3 position);
    void SetShadow(bool show);
    void ShowTrail(bool show);

    AnimationType CurrentType() const { return _currentType; }

    void VisitFields(Platform::FieldVisitor& v) override;

private:
    Platform::Handle<Platform::Transform> _localTransform;
    Platform::Handle<Platform::Animator> _animator;
    Platform::Handle<Platform::GameObject> _shadow;
    Platform::Handle<Platform::GameObject> _trail;
    AnimationType _currentType = AnimationType::Idle;
    float _timeValue = 0;
};

}  // namespace Game::Level
