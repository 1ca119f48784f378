/*
 * Plays a limited run of scale punches each time ShowEffect is called; enabling the object starts
 * nothing. A repeated call kills the running tween and begins again from _originScale, so punches
 * do not build on one another.
 */
#include "kit/effects/UIPunchScaleLimitCountEffect.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIPunchScaleLimitCountEffect);

void UIPunchScaleLimitCountEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_duration", _duration)
        .Field("_loopCount", _loopCount)
        .Field("_originScale", _originScale)
        .Field("_punch", _punch);
}

void UIPunchScaleLimitCountEffect::ShowEffect() {
    KillTween(_tween);
    Platform::Transform* t = transform();
    t->SetLocalScale(_originScale);
    _tween = Platform::Tweening::TweenManager::Instance().Punch<Platform::Vector3>(
        [t] { return t->localScale(); }, [t](const Platform::Vector3& s) { t->SetLocalScale(s); }, _punch,
        _duration, 1, 1.0f);
    // Each loop lasts _duration, so the defaults of 2 loops at 0.5 seconds run for 1 second in
    // total.
    _tween->SetLoops(_loopCount, Platform::Tweening::LoopType::Yoyo)
        .SetEase(Platform::Tweening::Ease::Linear);
    BindToOwner(*_tween, this);
}

// A punch left running on a hidden object would finish off-screen at a stale scale.
void UIPunchScaleLimitCountEffect::OnDisable() {
    // The scale is written only if there is a tween handle, so an object whose effect was never
    // requested keeps the scale it was given elsewhere.
    if (_tween) transform()->SetLocalScale(_originScale);
    KillTween(_tween);
}

}  // namespace Brisko::Utils
