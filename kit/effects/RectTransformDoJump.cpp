/*
 * Runs a jump tween on a transform and can hide the object at the end. The coroutine form and the
 * task form both set the tween up through StartJump, wait out its length by time and then call
 * Land, which closes any gap between the clock and the tween. They share one tween handle, so a
 * new jump kills the one before it. Disabling the component kills the jump where it stands.
 */
#include "kit/effects/RectTransformDoJump.h"

#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(RectTransformDoJump);

void RectTransformDoJump::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_rTrans", _rTrans);
}

Platform::Transform* RectTransformDoJump::RectTransform() const {
    // An unset or expired handle falls back to this object's own transform.
    return _rTrans ? _rTrans.Get() : transform();
}

void RectTransformDoJump::StartJump(Platform::Vector2 from, Platform::Vector2 to, float duration, float delay,
                                    int jumpPower, int jumpCount, Ease ease) {
    KillTween(_tween);
    // An earlier jump may have left the object hidden, so it is shown again before the new one
    // starts.
    gameObject()->SetActive(true);
    // The target can belong to another object, so the tween's callbacks hold a handle and check it
    // on each call; a raw pointer could outlive the transform.
    Platform::Handle<Platform::Transform> target(RectTransform());
    // Both ends of the jump have z at 0, whatever depth the target had before.
    target->SetPosition({from.x, from.y, 0});
    _tween = Platform::Tweening::TweenManager::Instance().Jump<Platform::Vector3>(
        [target] { return target ? target->position() : Platform::Vector3{}; },
        [target](const Platform::Vector3& p) {
            if (target) target->SetPosition(p);
        },
        Platform::Vector3{to.x, to.y, 0}, static_cast<float>(jumpPower), jumpCount, duration);
    _tween->SetDelay(delay).SetEase(ease);
    BindToOwner(*_tween, this);
}

Platform::Async::Routine RectTransformDoJump::Play(Platform::Vector2 from, Platform::Vector2 to,
                                                   float duration, float delay, int jumpPower, int jumpCount,
                                                   Ease ease, bool deactivateWhenComplete) {
    StartJump(from, to, duration, delay, jumpPower, jumpCount, ease);
    co_await Platform::Async::WaitForSeconds(duration + delay);
    Land();
    if (deactivateWhenComplete) gameObject()->SetActive(false);
}

Platform::Async::Task<void> RectTransformDoJump::PlayAsync(Platform::Vector2 from, Platform::Vector2 to,
                                                           float duration, float delay, int jumpPower,
                                                           int jumpCount, Ease ease,
                                                           bool deactivateWhenComplete) {
    Platform::Handle<RectTransformDoJump> self(this);
    StartJump(from, to, duration, delay, jumpPower, jumpCount, ease);
    // The delay is taken in whole milliseconds and the cast drops any fraction: a duration of 0.5
    // with a delay of 0.25 waits 750.
    co_await Platform::Async::Delay(static_cast<int>((duration + delay) * 1000.0f));
    // The object may have gone while the task waited.
    if (!self) co_return;
    self->Land();
    if (deactivateWhenComplete) self->gameObject()->SetActive(false);
}

// The wait and the tween are moved by different parts of the frame; finish a jump that is a
// frame short so the object always lands on its target.
void RectTransformDoJump::Land() {
    if (_tween && _tween->IsActive() && !_tween->IsComplete()) _tween->Complete();
}

void RectTransformDoJump::OnDisable() {
    KillTween(_tween);
}

}  // namespace Brisko::Utils
