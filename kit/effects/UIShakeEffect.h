#pragma once
// Shakes the local rotation (once or for ever); stopping puts the rotation back where the last
// shake started.
#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class UIShakeEffect : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void ForceStop();
    bool IsPlaying() const { return _tween && _tween->IsActive() && !_tween->IsComplete(); }
    Platform::Vector3 originAngle() const { return _originAngle; }

    float _shakePower = 10;
    float _time = 0.5f;
    bool _isLoop = false;
    bool _autoPlay = true;

private:
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tween;
    Platform::Vector3 _originAngle{1, 1, 1};
};

}  // namespace Brisko::Utils
