#pragma once
// The arrow above the player's head that points where the current onboarding quest wants them to
// go. It shrinks away when the player is close to the target and pops back when they walk off.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"

namespace Game::UI {

enum class ArrowTargetPriority : int { None = 0, DirtyRoom = 1, Reception = 2, Purchasable = 3 };

class PlayerGuideArrow : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

    void Initialize();
    void SetTarget(Platform::Transform* target);
    void ClearTarget();
    void Show();
    void Hide();
    void UpdateVisibility();
    void UpdateRotation();
    void AnimateRotationToTarget();

    bool HasTarget() const { return _target.Get() != nullptr; }
    Platform::Transform* Target() const { return _target.Get(); }
    bool IsVisible() const { return _isVisible; }
    Platform::Transform* Visual() const { return _visual.Get(); }
    ArrowTargetPriority CurrentPriority = ArrowTargetPriority::None;

private:
    // The horizontal offset to the target, and whether it is long enough to aim along.
    bool HorizontalOffset(Platform::Vector3& offset) const;
    void KillRotation();
    void KillScale();

    Platform::Handle<Platform::Transform> _visual;
    float _hideDistance = 2.5f;
    float _heightOffset = 2.f;
    float _rotationAnimDuration = 0.3f;
    Platform::Handle<Platform::Transform> _target;
    bool _isVisible = false;
    Platform::Vector3 _originalScale{1, 1, 1};
    Platform::Tweening::TweenPtr _rotationTween;
    Platform::Tweening::TweenPtr _scaleTween;
    bool _hasEverSetTarget = false;
};

}  // namespace Game::UI
