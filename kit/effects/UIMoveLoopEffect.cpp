/*
 * Swings a transform between two local points with an endless linear tween. Each enable places the
 * target at _fromPos and starts afresh, so the motion does not resume where a disable stopped it.
 */
#include "kit/effects/UIMoveLoopEffect.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIMoveLoopEffect);

void UIMoveLoopEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_rTrans", _rTrans).Field("_fromPos", _fromPos).Field("_endPos", _endPos).Field("_time", _time);
}

void UIMoveLoopEffect::OnEnable() {
    KillTween(_tween);
    // The target may live on another object, so the callbacks share a handle and do nothing to a
    // target that has gone.
    Platform::Handle<Platform::Transform> target =
        _rTrans ? _rTrans : Platform::Handle<Platform::Transform>(transform());
    auto get = [target] {
        const Platform::Vector3 p = target ? target->localPosition() : Platform::Vector3{};
        return Platform::Vector2{p.x, p.y};
    };
    auto set = [target](const Platform::Vector2& v) {
        if (!target) return;
        // Depth is read again on each step, so only x and y are driven and a z changed elsewhere
        // during the loop is kept.
        const Platform::Vector3 p = target->localPosition();
        target->SetLocalPosition({v.x, v.y, p.z});
    };
    set(_fromPos);
    _tween = Platform::Tweening::TweenManager::Instance().To<Platform::Vector2>(get, set, _endPos, _time);
    // Yoyo runs every second loop backwards: at the default 0.5 seconds each way, a full round
    // trip takes 1 second.
    _tween->SetLoops(-1, Platform::Tweening::LoopType::Yoyo).SetEase(Platform::Tweening::Ease::Linear);
    BindToOwner(*_tween, this);
}

void UIMoveLoopEffect::OnDisable() {
    KillTween(_tween);
}

}  // namespace Brisko::Utils
