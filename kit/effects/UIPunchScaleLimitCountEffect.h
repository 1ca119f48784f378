#pragma once
// On request, punches the scale a set number of times (yoyo), ending at the origin scale.
#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class UIPunchScaleLimitCountEffect : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;

    void ShowEffect();
    bool IsPlaying() const { return _tween && _tween->IsActive() && !_tween->IsComplete(); }

    float _duration = 0.5f;
    int _loopCount = 2;
    Platform::Vector3 _originScale{1, 1, 1};
    Platform::Vector3 _punch{0.1f, 0.1f, 1};

private:
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tween;
};

}  // namespace Brisko::Utils
