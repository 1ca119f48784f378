#include "kit/effects/UIShakeEffect.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIShakeEffect);

void UIShakeEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_shakePower", _shakePower)
        .Field("_time", _time)
        .Field("_isLoop", _isLoop)
        .Field("_autoPlay", _autoPlay);
}

void UIShakeEffect::OnEnable() {
    if (_autoPlay) Play();
}

void UIShakeEffect::Play() {
    Platform::Transform* t = transform();
    _originAngle = t->localEulerAngles();  // read before the running shake is killed
    KillTween(_tween);
    t->SetLocalEulerAngles(_originAngle);
    // The shake runs on its own copy of the angles: reading them back from the rotation would
    // wrap negative angles to 360 and jump.
    auto angles = std::make_shared<Platform::Vector3>(_originAngle);
    _tween = Platform::Tweening::TweenManager::Instance().Shake<Platform::Vector3>(
        [angles] { return *angles; },
        [angles, t](const Platform::Vector3& e) {
            *angles = e;
            t->SetLocalEulerAngles(e);
        },
        _time, Platform::Vector3{_shakePower, _shakePower, _shakePower}, 10, 90.0f, true);
    if (_isLoop) _tween->SetLoops(-1, Platform::Tweening::LoopType::Yoyo);
    _tween->SetEase(Platform::Tweening::Ease::Linear);
    BindToOwner(*_tween, this);
}

void UIShakeEffect::ForceStop() {
    transform()->SetLocalEulerAngles(_originAngle);
    KillTween(_tween);
}

void UIShakeEffect::OnDisable() {
    ForceStop();
}

}  // namespace Brisko::Utils
