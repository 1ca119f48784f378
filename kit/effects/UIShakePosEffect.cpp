/*
 * Shakes the object's world position in an endless tween that lives from enable to disable. The
 * shake begins from wherever the object stands when enabled, so it should be placed before that.
 */
#include "kit/effects/UIShakePosEffect.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIShakePosEffect);

void UIShakePosEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_shakePower", _shakePower).Field("_shakeVibrato", _shakeVibrato).Field("_time", _time);
}

void UIShakePosEffect::OnEnable() {
    KillTween(_tween);
    Platform::Transform* t = transform();
    _tween = Platform::Tweening::TweenManager::Instance().Shake<Platform::Vector3>(
        [t] { return t->position(); }, [t](const Platform::Vector3& p) { t->SetPosition(p); }, _time,
        Platform::Vector3{_shakePower, _shakePower, _shakePower}, _shakeVibrato, 90.0f, true);
    _tween->SetLoops(-1, Platform::Tweening::LoopType::Yoyo).SetEase(Platform::Tweening::Ease::Linear);
    BindToOwner(*_tween, this);
}

void UIShakePosEffect::OnDisable() {
    KillTween(_tween);
}

}  // namespace Brisko::Utils
