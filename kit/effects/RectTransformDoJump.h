#pragma once
// Jumps a rectangle along arcs from one world point to another, then optionally hides it. The
// forms that start from other transforms seen by cameras come with the UI toolkit's cameras.
#include "kit/effects/EffectSupport.h"
#include "platform/async/Routine.h"
#include "platform/async/Task.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class RectTransformDoJump : public Platform::MonoBehaviour {
public:
    using Ease = Platform::Tweening::Ease;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;

    Platform::Async::Routine Play(Platform::Vector2 from, Platform::Vector2 to, float duration, float delay,
                                  int jumpPower, int jumpCount, Ease ease, bool deactivateWhenComplete);
    Platform::Async::Task<void> PlayAsync(Platform::Vector2 from, Platform::Vector2 to, float duration,
                                          float delay, int jumpPower, int jumpCount, Ease ease,
                                          bool deactivateWhenComplete);

    Platform::Transform* RectTransform() const;
    void SetRectTransform(Platform::Transform* t) { _rTrans = t; }
    bool IsJumping() const { return _tween && _tween->IsActive() && !_tween->IsComplete(); }

private:
    void StartJump(Platform::Vector2 from, Platform::Vector2 to, float duration, float delay, int jumpPower,
                   int jumpCount, Ease ease);
    void Land();

    Platform::Handle<Platform::Transform> _rTrans;
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tween;
};

}  // namespace Brisko::Utils
