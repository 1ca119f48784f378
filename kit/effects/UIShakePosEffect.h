#pragma once
// While enabled, shakes the position for ever; the position is not restored when disabled.
#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class UIShakePosEffect : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsPlaying() const { return _tween && _tween->IsActive(); }

    float _shakePower = 10;
    int _shakeVibrato = 5;
    float _time = 0.5f;

private:
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tween;
};

}  // namespace Brisko::Utils
