/*
 * Repeats a scale punch from enable to disable, with originScale as the resting size at both ends.
 * That field, not the scale the object had before, is what gets written, so it must match the
 * object's intended size.
 */
#include "kit/effects/UIPunchScaleEffect.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIPunchScaleEffect);

void UIPunchScaleEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("originScale", originScale).Field("punch", punch).Field("time", time);
}

void UIPunchScaleEffect::OnEnable() {
    KillTween(_tween);
    Platform::Transform* t = transform();
    // Set before the tween is made, so that a leftover scale does not become the base of the new
    // punch.
    t->SetLocalScale(originScale);
    _tween = Platform::Tweening::TweenManager::Instance().Punch<Platform::Vector3>(
        [t] { return t->localScale(); }, [t](const Platform::Vector3& s) { t->SetLocalScale(s); }, punch,
        time, 1, 1.0f);
    _tween->SetLoops(-1, Platform::Tweening::LoopType::Yoyo).SetEase(Platform::Tweening::Ease::Linear);
    BindToOwner(*_tween, this);
}

void UIPunchScaleEffect::OnDisable() {
    transform()->SetLocalScale(originScale);
    KillTween(_tween);
}

}  // namespace Brisko::Utils
