/*
 * Holds the punch settings, the running tween and the transform that serves both as landing point
 * for the flights and as the thing that is punched.
 */
#pragma once
// A HUD element that receives reward flights; it punches its scale when an icon lands.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::UI {

class UIGlobalDoJumpTarget : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    // Falls back to the element's own transform when none is set or the set one is destroyed.
    Platform::Transform* Target() const { return _transTarget ? _transTarget.Get() : transform(); }
    void SetTarget(Platform::Transform* t) { _transTarget = t; }
    bool IsPunching() const { return _tweener && _tweener->IsActive() && !_tweener->IsComplete(); }

    // Used for x and y alike; z is reset to 1.
    float _originalScale = 1;
    // Strength relative to the resting scale: 0.2 on a scale of 1 swings towards 1.2.
    float _punchPower = 0.2f;
    float _dur = 0.5f;

private:
    void ResetScale();

    Platform::Handle<Platform::Transform> _transTarget;
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tweener;
};

}  // namespace Brisko::UI
