/*
 * Turns pointer events into button behaviours: an enabled one plays a punch or state animation
 * with sound, runs its trigger's action and event, and is reported to ActionListener.
 * TriggerButtonBehavior is the gate for incoming events, and the Execute methods lead to
 * RunBehavior, where the effects happen in order. Double and long clicks are recognised by
 * coroutines that count unscaled time and share the click flags and counters. OnDisable puts back
 * state that an interrupted coroutine would have restored.
 */
#include "kit/ui/UIButton.h"

#include <stdexcept>

#include "kit/ui/UIAnimator.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Dask::UI {

REGISTER_COMPONENT(UIButton);

// Creates a record for both animation kinds, so either ButtonAnimationType finds one of the
// matching type; UIAnimator ignores a record of another type.
void UIButtonBehavior::Reset(UIButtonBehaviorType type) {
    _type = type;
    Enabled = false;
    // Spelled with its namespace because the member of the same name hides the enum here.
    ButtonAnimationType = Dask::UI::ButtonAnimationType::Punch;
    Ready = true;
    DisableInterval = 0.4f;
    OnTrigger.Reset();
    PunchAnimation = UIAnimation(AnimationType::Punch);
    StateAnimation = UIAnimation(AnimationType::State);
}

// _type and Ready are not visited: Reset sets the type, and Ready is run-time state that
// GuardRoutine switches.
void UIButtonBehavior::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Enabled", Enabled).Field("ButtonAnimationType", ButtonAnimationType);
    v.Field("DisableInterval", DisableInterval).Field("OnTrigger", OnTrigger);
    v.Field("PunchAnimation", PunchAnimation).Field("StateAnimation", StateAnimation);
}

void UIButtonBehavior::PlayAnimation(UIButton* button, bool withSound, std::function<void()> onStartCallback,
                                     std::function<void()> onCompleteCallback) {
    auto* rt = button->RectTransform();
    if (ButtonAnimationType == Dask::UI::ButtonAnimationType::Punch) {
        if (rt) {
            // The running punch is ended before the reset, otherwise its tweens would write over
            // the restored values. Only the parts about to punch are reset, so the others keep
            // their present pose.
            UIAnimator::StopAnimations(rt, AnimationType::Punch, true);
            if (PunchAnimation.Move.Enabled) button->ResetPosition();
            if (PunchAnimation.Rotate.Enabled) button->ResetRotation();
            if (PunchAnimation.Scale.Enabled) button->ResetScale();
            UIAnimator::MovePunch(rt, PunchAnimation, button->StartPosition);
            UIAnimator::RotatePunch(rt, PunchAnimation, button->StartRotation);
            UIAnimator::ScalePunch(rt, PunchAnimation, button->StartScale);
        }
        // One coroutine times the callbacks instead of the tweens, so they run once even when
        // move, rotate and scale all punch. On an inactive button neither callback runs.
        if (button->isActiveAndEnabled())
            button->StartCoroutine(
                InvokeCallbacks(PunchAnimation, std::move(onStartCallback), std::move(onCompleteCallback)));
    } else {
        if (rt) {
            // No reset is needed here, because a state part travels from its present value to the
            // start value plus By, and repeated runs do not add up. With StartPosition.x 100 and
            // By.x 10, a second run still ends at 110, not 120.
            UIAnimator::StopAnimations(rt, AnimationType::State, true);
            UIAnimator::MoveState(rt, StateAnimation, button->StartPosition);
            UIAnimator::RotateState(rt, StateAnimation, button->StartRotation);
            UIAnimator::ScaleState(rt, StateAnimation, button->StartScale);
            UIAnimator::FadeState(rt, StateAnimation, button->StartAlpha);
        }
        if (button->isActiveAndEnabled())
            button->StartCoroutine(
                InvokeCallbacks(StateAnimation, std::move(onStartCallback), std::move(onCompleteCallback)));
    }
    // Outside both branches, so the sound depends neither on a rect transform nor on an enabled
    // animation part.
    if (withSound) OnTrigger.PlaySound();
}

// The record is taken by value, so changes to the behaviour during the waits do not affect this
// run. With no enabled part, neither callback is called.
Platform::Async::Routine UIButtonBehavior::InvokeCallbacks(UIAnimation animation,
                                                           std::function<void()> onStartCallback,
                                                           std::function<void()> onCompleteCallback) {
    if (!animation.Enabled()) co_return;
    const float delay = animation.StartDelay();
    co_await Platform::Async::WaitForSecondsRealtime(delay);
    if (onStartCallback) onStartCallback();
    // The delay has already been waited, so it is taken off the total. With a delay of 0.1 s and a
    // total of 0.5 s, the start callback comes at 0.1 s and the completion 0.4 s later.
    co_await Platform::Async::WaitForSecondsRealtime(animation.TotalDuration() - delay);
    if (onCompleteCallback) onCompleteCallback();
}

void UIButton::VisitFields(Platform::FieldVisitor& v) {
    v.Field("AllowMultipleClicks", AllowMultipleClicks);
    v.Field("DisableButtonBetweenClicksInterval", DisableButtonBetweenClicksInterval);
    v.Field("LongClickRegisterInterval", LongClickRegisterInterval);
    v.Field("DoubleClickRegisterInterval", DoubleClickRegisterInterval);
    v.Field("OnPointerEnter", OnPointerEnter).Field("OnPointerExit", OnPointerExit);
    v.Field("OnPointerDown", OnPointerDown).Field("OnPointerUp", OnPointerUp).Field("OnClick", OnClick);
    v.Field("OnDoubleClick", OnDoubleClick).Field("OnLongClick", OnLongClick);
}

void UIButton::Reset() {
    AllowMultipleClicks = true;
    LongClickRegisterInterval = 1;
    DoubleClickRegisterInterval = 0.2f;
    _clickedOnce = false;
    _doubleClickTimeoutCounter = 0;
    _executedLongClick = false;
    _longClickTimeoutCounter = 0;
}

bool UIButton::Interactable() const {
    if (auto* b = Button()) return b->interactable();
    return _interactableFallback;
}

void UIButton::SetInteractable(bool value) {
    if (auto* b = Button())
        b->SetInteractable(value);
    else
        _interactableFallback = value;
}

void UIButton::DisableButton(float duration) {
    // A call on a button that is already off is ignored: it neither extends a running wait nor
    // later switches on a button that was turned off elsewhere.
    if (!Interactable()) return;
    SetInteractable(false);
    if (isActiveAndEnabled()) _disableButtonCoroutine = StartCoroutine(ReEnableRoutine(duration));
}

Platform::Async::Routine UIButton::ReEnableRoutine(float duration) {
    co_await Platform::Async::WaitForSecondsRealtime(duration);
    SetInteractable(true);
    // Cleared so that OnDisable does not take a finished wait for a pending one and switch the
    // button on.
    _disableButtonCoroutine = {};
}

void UIButton::OnDisable() {
    if (auto* rt = RectTransform()) {
        UIAnimator::StopAnimations(rt, AnimationType::Punch, true);
        UIAnimator::StopAnimations(rt, AnimationType::State, true);
    }
    // A guard cut short by the disable would leave Ready false, and TriggerButtonBehavior would go
    // on dropping that event.
    for (auto* b : {&OnPointerEnter, &OnPointerExit, &OnPointerDown, &OnPointerUp, &OnClick, &OnDoubleClick,
                    &OnLongClick})
        b->Ready = true;
    // Only a pending DisableButton wait is undone; a button switched off through SetInteractable
    // stays off.
    if (_disableButtonCoroutine.IsValid()) {
        _disableButtonCoroutine.Stop();
        _disableButtonCoroutine = {};
        SetInteractable(true);
    }
}

void UIButton::TriggerButtonBehavior(UIButtonBehavior& behavior) {
    if (!Interactable() || !behavior.Ready) return;
    switch (behavior.BehaviorType()) {
        case UIButtonBehaviorType::OnClick:
            InitiateClick();
            break;
        case UIButtonBehaviorType::OnPointerEnter:
            ExecutePointerEnter();
            break;
        case UIButtonBehaviorType::OnPointerExit:
            ExecutePointerExit();
            break;
        case UIButtonBehaviorType::OnPointerDown:
            ExecutePointerDown();
            break;
        case UIButtonBehaviorType::OnPointerUp:
            ExecutePointerUp();
            break;
        // Double and long clicks end up here, since ClickRoutine and LongClickRoutine raise them
        // instead.
        default:
            break;
    }
}

void UIButton::RunBehavior(UIButtonBehavior& behavior) {
    if (!behavior.Enabled) return;
    // The resting layout is taken again at the first enabled run, before PlayAnimation moves
    // anything. It is not repeated on later runs, because sampling in mid-animation would make a
    // displaced pose the resting one.
    if (!_updateStartValues) {
        UpdateStartValues();
        _updateStartValues = true;
    }
    if (!Interactable()) return;
    behavior.PlayAnimation(this, true);
    behavior.OnTrigger.InvokeAction(gameObject());
    behavior.OnTrigger.InvokeBoundEvent();
    NotifySystemOfTriggeredBehavior(behavior.BehaviorType());
    Haptics->Vibrate();
}

void UIButton::AfterExecute(UIButtonBehavior& behavior) {
    if (behavior.Enabled) {
        RunBehavior(behavior);
        // Must follow the run, as RunBehavior does nothing on a button that is not interactable.
        if (!AllowMultipleClicks) DisableButton(DisableButtonBetweenClicksInterval);
    }
    if (!Interactable() && OnPointerExit.Enabled && OnPointerExit.Ready) RunBehavior(OnPointerExit);
}

void UIButton::InitiateClick() {
    // Releasing after a long click leaves the flag set, so the click that follows is swallowed
    // here and clears it for the next press.
    if (_executedLongClick) {
        ResetLongClick();
        return;
    }
    if (isActiveAndEnabled()) StartCoroutine(ClickRoutine());
}

// OnClick runs at once for each click, without waiting to see whether a second follows, so a
// double click gives two OnClick runs and then OnDoubleClick. The first click's routine keeps the
// time window open; the second click's routine only clears _clickedOnce, which the first one
// notices on its next pass. With an interval of 0.2 s, a click 0.1 s after the first makes a
// double click, while one 0.5 s after it opens a new window.
Platform::Async::Routine UIButton::ClickRoutine() {
    ExecuteClick();
    // The counter can already be at the limit while the first routine waits for its last frame; a
    // click arriving then counts as single and opens no window.
    if (_clickedOnce || _doubleClickTimeoutCounter >= DoubleClickRegisterInterval) {
        _clickedOnce = false;
        co_return;
    }
    _clickedOnce = true;
    co_await Platform::Async::EndOfFrame();
    while (_doubleClickTimeoutCounter < DoubleClickRegisterInterval) {
        if (!_clickedOnce) {
            ExecuteDoubleClick();
            _doubleClickTimeoutCounter = 0;
            co_return;
        }
        _doubleClickTimeoutCounter += Platform::Time::unscaledDeltaTime();
        co_await Platform::Async::NextFrame();
    }
    _clickedOnce = false;
    _doubleClickTimeoutCounter = 0;
}

void UIButton::ExecuteClick(bool) {
    AfterExecute(OnClick);
}
void UIButton::ExecuteDoubleClick(bool) {
    AfterExecute(OnDoubleClick);
}
void UIButton::ExecuteLongClick(bool) {
    AfterExecute(OnLongClick);
}

void UIButton::ExecutePointerEnter() {
    if (!OnPointerEnter.Enabled) return;
    RunBehavior(OnPointerEnter);
    if (OnPointerEnter.DisableInterval > 0 && isActiveAndEnabled())
        StartCoroutine(GuardRoutine(&OnPointerEnter));
}

void UIButton::ExecutePointerExit() {
    if (!OnPointerExit.Enabled) return;
    RunBehavior(OnPointerExit);
    if (OnPointerExit.DisableInterval > 0 && isActiveAndEnabled())
        StartCoroutine(GuardRoutine(&OnPointerExit));
}

Platform::Async::Routine UIButton::GuardRoutine(UIButtonBehavior* behavior) {
    // While Ready is false TriggerButtonBehavior drops this event, so a pointer hovering at the
    // edge cannot restart the animation over and over.
    behavior->Ready = false;
    co_await Platform::Async::WaitForSecondsRealtime(behavior->DisableInterval);
    behavior->Ready = true;
}

void UIButton::ExecutePointerDown() {
    // Long-click timing starts even when OnPointerDown itself is disabled.
    if (OnLongClick.Enabled && Interactable()) RegisterLongClick();
    if (OnPointerDown.Enabled) RunBehavior(OnPointerDown);
}

void UIButton::ExecutePointerUp() {
    // Comes before the Enabled check, so the release ends the timing even when OnPointerUp is
    // disabled.
    UnregisterLongClick();
    if (OnPointerUp.Enabled) RunBehavior(OnPointerUp);
}

void UIButton::RegisterLongClick() {
    if (_executedLongClick) return;
    // Stops an earlier timer first; two routines adding to the same counter would reach the
    // interval too soon.
    ResetLongClick();
    if (isActiveAndEnabled()) _longClickRoutine = StartCoroutine(LongClickRoutine());
}

// Fires while the pointer is still held. With an interval of 1 s and frames of 0.25 s, the counter
// is full after four steps and OnLongClick runs on the frame after the fourth.
Platform::Async::Routine UIButton::LongClickRoutine() {
    while (_longClickTimeoutCounter < LongClickRegisterInterval) {
        _longClickTimeoutCounter += Platform::Time::unscaledDeltaTime();
        co_await Platform::Async::NextFrame();
    }
    ExecuteLongClick();
    _executedLongClick = true;
}

void UIButton::UnregisterLongClick() {
    // After a long click has fired the flag must survive the release, because InitiateClick uses
    // it to swallow the click.
    if (_executedLongClick) return;
    ResetLongClick();
}

void UIButton::ResetLongClick() {
    _longClickTimeoutCounter = 0;
    _executedLongClick = false;
    if (_longClickRoutine.IsValid()) _longClickRoutine.Stop();
    _longClickRoutine = {};
}

bool UIButton::BehaviorEnabled(UIButtonBehaviorType type) const {
    switch (type) {
        case UIButtonBehaviorType::OnClick:
            return OnClick.Enabled;
        case UIButtonBehaviorType::OnDoubleClick:
            return OnDoubleClick.Enabled;
        case UIButtonBehaviorType::OnLongClick:
            return OnLongClick.Enabled;
        case UIButtonBehaviorType::OnPointerEnter:
            return OnPointerEnter.Enabled;
        case UIButtonBehaviorType::OnPointerExit:
            return OnPointerExit.Enabled;
        case UIButtonBehaviorType::OnPointerDown:
            return OnPointerDown.Enabled;
        case UIButtonBehaviorType::OnPointerUp:
            return OnPointerUp.Enabled;
    }
    // Reached only by a value outside the seven kinds above.
    throw std::out_of_range("behaviorType");
}

void UIButton::NotifySystemOfTriggeredBehavior(UIButtonBehaviorType type) {
    ActionListener->OnButtonAction(this, type);
}

}  // namespace Dask::UI
