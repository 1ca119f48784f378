/*
 * Fades its targets by running one number from _smoothRatio down to zero and turning each step
 * into an alpha for the whole group. Completion empties the tween handle, raises the finish event
 * and then, if set, restores full alpha. Disabling or destroying the component kills the fade and
 * does not call Reset, so the reset belongs to a completed fade.
 */
#include "kit/effects/UIFadeEffect.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIFadeEffect);

void UIFadeEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_resetOnComplete", _resetOnComplete)
        .Field("_fadeDuration", _fadeDuration)
        .Field("_smoothRatio", _smoothRatio);
}

void UIFadeEffect::ApplyAlpha(float alpha) {
    for (const auto& t : _targets) {
        // A target needs both a getter and a setter, because its colour is read first to keep red,
        // green and blue.
        if (!t.get || !t.set) continue;
        Platform::Color c = t.get();
        c.a = alpha;
        t.set(c);
    }
}

void UIFadeEffect::Show() {
    KillTween(_tweener);
    const float ratio = _smoothRatio;
    _value = ratio;
    _tweener =
        Platform::Tweening::TweenManager::Instance().To<float>([this] { return _value; },
                                                               [this, ratio](const float& v) {
                                                                   _value = v;
                                                                   // Dividing by the starting value maps the run onto 1
                                                                   // to 0: with a ratio of 100, a value of 25 gives
                                                                   // alpha 0.25. A ratio of zero would divide by zero,
                                                                   // so it gives a clear target instead.
                                                                   ApplyAlpha(ratio != 0 ? v / ratio : 0.0f);
                                                               },
                                                               0.0f, _fadeDuration);
    BindToOwner(*_tweener, this);
    _tweener->OnComplete([this] {
        _tweener.reset();
        // Listeners run before the reset, so they still see the targets faded out.
        OnFinishFadeEffect.Invoke();
        if (_resetOnComplete) Reset();
    });
}

void UIFadeEffect::Reset() {
    ApplyAlpha(1.0f);
}

void UIFadeEffect::OnDisable() {
    KillTween(_tweener);
}
void UIFadeEffect::OnDestroy() {
    KillTween(_tweener);
}

}  // namespace Brisko::Utils
