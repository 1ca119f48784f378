/*
 * Shows and hides one UI element by running a coroutine for each direction and tracking a
 * visibility state. Show and Hide first stop the opposite routine, refuse with a log entry when
 * there is nothing to play, and then start their sequence. A sequence clears old tweens, hands the
 * four animation parts to UIAnimator, fires the start callbacks, waits in real time for the
 * animation's length and then fires the finish callbacks. The loop animation is separate: callers
 * start and stop it themselves.
 */
#include "kit/ui/UIAnimationComponent.h"

#include <exception>

#include "kit/core/Log.h"
#include "kit/ui/UIAnimator.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIAnimationComponent);

void UIAnimationComponent::VisitFields(Platform::FieldVisitor& v) {
    UIBaseComponent::VisitFields(v);
    v.Field("DeactiveObjectWhenHide", DeactiveObjectWhenHide);
    v.Field("ShowBehavior", ShowBehavior)
        .Field("HideBehavior", HideBehavior)
        .Field("LoopBehavior", LoopBehavior);
}

// Looked up on first use and kept in a handle; an empty handle triggers a new lookup. The result
// may be null, so callers check it.
Platform::UI::Canvas* UIAnimationComponent::Canvas() {
    if (!_canvas.Get()) _canvas = GetComponent<Platform::UI::Canvas>();
    return _canvas.Get();
}

Platform::UI::CanvasGroup* UIAnimationComponent::CanvasGroup() {
    if (!_canvasGroup.Get()) _canvasGroup = GetComponent<Platform::UI::CanvasGroup>();
    return _canvasGroup.Get();
}

Platform::UI::CanvasGroup* UIAnimationComponent::GraphicRaycaster() {
    return CanvasGroup();
}

void UIAnimationComponent::SetHitTesting(bool on) {
    if (auto* g = GraphicRaycaster()) g->blocksRaycasts = on;
}

// OnShown is overridable. Catching its standard exceptions lets ShowSequence go on to set the
// state to Shown and turn pointer hits on.
void UIAnimationComponent::CallOnShown() {
    try {
        OnShown();
    } catch (const std::exception& e) {
        Game::Log::Error(std::string("[UIAnimationComponent] OnShown: ") + e.what());
    }
}

void UIAnimationComponent::Show() {
    // Comes before the state checks: a hide cut short leaves the state Hidden, so the show below
    // is not turned away.
    StopHide();
    if (!ShowBehavior.InstantAnimation && !ShowBehavior.Animation.Enabled()) {
        Game::Log::Error("You are trying to SHOW the (" + gameObject()->name() +
                         ") View, but you did not enable any SHOW animations. Enable at least one SHOW "
                         "animation in order to fix this issue.");
        return;
    }
    // Already visible: nothing plays, but OnShown is still called so that a caller waiting for it
    // hears back.
    if (_visibilityState == VisibilityState::Shown) {
        CallOnShown();
        return;
    }
    if (_visibilityState == VisibilityState::Showing) return;
    // The object must be active before the coroutine starts, since a routine cannot run on an
    // inactive one.
    gameObject()->SetActive(true);
    // One show at a time: a second Show before the first frame would only play the same sequence twice.
    if (_showRoutine.IsRunning()) return;
    _showRoutine = StartCoroutine(ShowSequence(ShowBehavior.InstantAnimation));
}

void UIAnimationComponent::Hide(bool instantHide) {
    // Runs even if the hide is then refused, so a show in progress is finished early in either
    // case.
    StopShow();
    if (!HideBehavior.InstantAnimation && !instantHide && !HideBehavior.Animation.Enabled()) {
        Game::Log::Error("You are trying to HIDE the (" + gameObject()->name() +
                         ") UIView, but you did not enable any HIDE animations. Enable at least one HIDE "
                         "animation in order to fix this issue.");
        return;
    }
    if (_visibilityState == VisibilityState::Hiding) return;
    if (!gameObject()->activeInHierarchy()) return;  // a routine cannot run on an inactive object
    _hideRoutine = StartCoroutine(HideSequence(instantHide || HideBehavior.InstantAnimation));
}

// Ends a running show at once: the tweens jump to their end values and the state becomes Shown.
// The rest of the sequence is dropped, so OnFinished and OnShown are not called.
void UIAnimationComponent::StopShow() {
    if (!_showRoutine.IsRunning()) return;
    _showRoutine.Stop();
    _showRoutine = {};
    UIAnimator::StopAnimations(RectTransform(), AnimationType::Show, true);
    _visibilityState = VisibilityState::Shown;
}

// The counterpart for a hide. The dropped part of the sequence includes turning off the object or
// its canvas, so both stay as they are.
void UIAnimationComponent::StopHide() {
    if (!_hideRoutine.IsRunning() || _visibilityState == VisibilityState::Hidden) return;
    _hideRoutine.Stop();
    _hideRoutine = {};
    _visibilityState = VisibilityState::Hidden;
    UIAnimator::StopAnimations(RectTransform(), AnimationType::Hide, true);
}

// Parts that are disabled go back to their remembered start values, while enabled ones are
// tweened. With instant set, UIAnimator writes the end values directly, for disabled parts too.
// The resting values passed here are zero, one and full alpha, not StartPosition.
void UIAnimationComponent::Animate(const UIAnimationBehavior& behavior, bool instant) {
    auto* rt = RectTransform();
    if (!rt) return;
    const UIAnimation& a = behavior.Animation;
    const Platform::Vector3 zero{0, 0, 0}, one{1, 1, 1};
    if (!a.Move.Enabled || instant) ResetPosition();
    UIAnimator::Move(rt, a, UIAnimator::GetAnimationMoveFrom(rt, a, zero),
                     UIAnimator::GetAnimationMoveTo(rt, a, zero), instant);
    if (!a.Rotate.Enabled || instant) ResetRotation();
    UIAnimator::Rotate(rt, a, UIAnimator::GetAnimationRotateFrom(a, zero),
                       UIAnimator::GetAnimationRotateTo(a, zero), instant);
    if (!a.Scale.Enabled || instant) ResetScale();
    UIAnimator::Scale(rt, a, UIAnimator::GetAnimationScaleFrom(a, one),
                      UIAnimator::GetAnimationScaleTo(a, one), instant);
    if (!a.Fade.Enabled || instant) ResetAlpha();
    UIAnimator::Fade(rt, a, UIAnimator::GetAnimationFadeFrom(a, 1), UIAnimator::GetAnimationFadeTo(a, 1),
                     instant);
}

Platform::Async::Routine UIAnimationComponent::ShowSequence(bool instant) {
    co_await Platform::Async::NextFrame();
    // Tweens left from an earlier show share these ids and would drive the same properties as the
    // new ones.
    UIAnimator::StopAnimations(RectTransform(), AnimationType::Show, true);
    if (auto* c = Canvas()) c->SetEnabled(true);
    Animate(ShowBehavior, instant);
    _visibilityState = VisibilityState::Showing;
    OnShowing();
    ShowBehavior.OnStart.Invoke(gameObject(), !instant, !instant, false);
    // Real time matches the tweens, which UIAnimator also runs on real time; a scaled wait would
    // drift from them when the game is slowed or paused.
    if (!instant) co_await Platform::Async::WaitForSecondsRealtime(ShowBehavior.Animation.TotalDuration());
    ShowBehavior.OnFinished.Invoke(gameObject(), !instant, !instant, false);
    // Cleared before OnShown, so a StopShow from inside that hook finds no running routine and
    // does not stop the coroutine that is calling it.
    _showRoutine = {};
    CallOnShown();
    _visibilityState = VisibilityState::Shown;
    SetHitTesting(true);
}

Platform::Async::Routine UIAnimationComponent::HideSequence(bool instant) {
    UIAnimator::StopAnimations(RectTransform(), AnimationType::Hide, true);
    Animate(HideBehavior, instant);
    _visibilityState = VisibilityState::Hiding;
    OnHiding();
    HideBehavior.OnStart.Invoke(gameObject(), !instant, !instant, false);
    // The wait is 0.05 seconds longer than the animation, so a 0.5 second hide takes 0.55 and its
    // tweens have ended before the object is switched off.
    if (!instant)
        co_await Platform::Async::WaitForSecondsRealtime(HideBehavior.Animation.TotalDuration() + 0.05f);
    HideBehavior.OnFinished.Invoke(gameObject(), !instant, !instant, false);
    _hideRoutine = {};
    _visibilityState = VisibilityState::Hidden;
    OnHidden();
    if (DeactiveObjectWhenHide) {
        // Kept as the last step, because the routine runs on the object being deactivated.
        gameObject()->SetActive(false);
    } else {
        if (auto* c = Canvas()) c->SetEnabled(false);
        SetHitTesting(false);
    }
}

void UIAnimationComponent::StartLoopAnimation() {
    if (!LoopBehavior.Animation.Enabled()) return;
    ResetLoopAnimation();
    auto* rt = RectTransform();
    // Move and rotation swing around the remembered start values. Scale and fade need none, as
    // they swing between their authored From and To.
    UIAnimator::MoveLoop(rt, LoopBehavior.Animation, StartPosition);
    UIAnimator::RotateLoop(rt, LoopBehavior.Animation, StartRotation);
    UIAnimator::ScaleLoop(rt, LoopBehavior.Animation);
    UIAnimator::FadeLoop(rt, LoopBehavior.Animation);
}

void UIAnimationComponent::StopLoopAnimation() {
    UIAnimator::StopAnimations(RectTransform(), AnimationType::Loop, true);
}

void UIAnimationComponent::ResetLoopAnimation() {
    auto* rt = RectTransform();
    if (!rt) return;
    // The intro and the swing of a loop share one id per part, so this reaches whichever of them
    // exists.
    for (auto action :
         {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade})
        Platform::Tweening::TweenManager::Instance().RewindById(
            UIAnimator::GetTweenId(rt, AnimationType::Loop, action));
}

}  // namespace Dask::UI
