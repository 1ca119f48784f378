/*
 * Drives two scale effects through tweens on the object's own transform. ButtonAnimation answers
 * pointer down and up with one short tween each, while UIPunchScaleEffect starts an endless tween
 * when enabled and must stop it when disabled.
 */
#include "kit/ui/ButtonAnimation.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"

namespace Dask::UI {

REGISTER_COMPONENT(ButtonAnimation);
// The effects library has a UIPunchScaleEffect of its own, which holds the short name: one name for
// both would build either class where the other was meant.
static const bool uiPunchScaleEffectRegistered =
    (Platform::ComponentRegistry::Register<UIPunchScaleEffect>("Dask.UI.UIPunchScaleEffect"), true);

void ButtonAnimation::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_depensOnInteactability", _depensOnInteactability)
        .Field("_animationDurationIn", _animationDurationIn);
    v.Field("_animationDurationOut", _animationDurationOut)
        .Field("_toScaleIn", _toScaleIn)
        .Field("_amplitude", _amplitude);
}

// A Button on the same object decides alone. The flag counts only when there is none: left at true
// it blocks the animation, at false it allows it.
bool ButtonAnimation::Interactable() const {
    if (auto* b = GetComponent<Platform::UI::Button>()) return b->interactable();
    return !_depensOnInteactability;
}

void ButtonAnimation::PlayScaleIn() {
    if (!Interactable()) return;
    // Ends a tween still running from a quick earlier press, which would otherwise write the same
    // scale as the new one.
    Platform::Tweening::DOKill(transform());
    Platform::Tweening::DOScale(transform(), Platform::Vector3{1, 1, 1} * _toScaleIn, _animationDurationIn)
        ->SetEase(Platform::Tweening::Ease::InOutQuad);
}

void ButtonAnimation::PlayScaleOut() {
    if (!Interactable()) return;
    Platform::Tweening::DOKill(transform());
    // The target is scale 1 on all axes, not the scale the object had before the press.
    Platform::Tweening::DOScale(transform(), Platform::Vector3{1, 1, 1}, _animationDurationOut)
        ->SetEase(Platform::Tweening::Ease::OutBack, _amplitude);
}

void UIPunchScaleEffect::VisitFields(Platform::FieldVisitor& v) {
    v.Field("originScale", originScale).Field("punch", punch).Field("time", time);
}

void UIPunchScaleEffect::OnEnable() {
    if (_tween) _tween->Kill();
    // The punch starts from the current scale, so that is set back first.
    transform()->SetLocalScale(originScale);
    auto t = Platform::Tweening::DOPunchScale(transform(), punch, time, 1, 1.0f);
    // A loop count of -1 repeats without end, so only a kill stops the pulse.
    t->SetLoops(-1, Platform::Tweening::LoopType::Yoyo).SetEase(Platform::Tweening::Ease::Linear);
    _tween = t;
}

void UIPunchScaleEffect::OnDisable() {
    transform()->SetLocalScale(originScale);
    if (_tween) _tween->Kill();
    _tween.reset();
}

}  // namespace Dask::UI
