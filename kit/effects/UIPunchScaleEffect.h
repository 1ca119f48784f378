#pragma once
// While enabled, punches the scale out and back for ever; restores the scale when disabled.
#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class UIPunchScaleEffect : public Platform::MonoBehaviour {
public:
    Platform::Vector3 originScale{1, 1, 1};
    Platform::Vector3 punch{0.1f, 0.1f, 1};
    float time = 0.5f;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsPlaying() const { return _tween && _tween->IsActive(); }

private:
    Platform::Tweening::TweenerPtr<Platform::Vector3> _tween;
};

}  // namespace Brisko::Utils
