#pragma once
// While enabled, moves a transform back and forth between two points for ever. The points are
// the local x/y position (the anchored position once the object is a UI rectangle).
#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class UIMoveLoopEffect : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    bool IsPlaying() const { return _tween && _tween->IsActive(); }

    Platform::Handle<Platform::Transform> _rTrans;  // none: this object's transform
    Platform::Vector2 _fromPos{0, 0};
    Platform::Vector2 _endPos{0, 0};
    float _time = 0.5f;

private:
    Platform::Tweening::TweenerPtr<Platform::Vector2> _tween;
};

}  // namespace Brisko::Utils
