/*
 * Turns the authored animation records into tweens on a rectangle and its canvas group. The public
 * calls check the target, the part's switch and, for loops, states and punches, the animation
 * type; then they build a tween, tag it with an id and attach the callbacks. That id, made of
 * target, type and part, is the only link back to a running tween, and stopping or rewinding works
 * through it. Loops and punches are chains of two tweens under one id. The GetAnimation functions
 * supply the two ends of a show or hide, which the caller passes back in.
 */
#include "kit/ui/UIAnimator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace Dask::UI {

using Platform::Vector2;
using Platform::Vector3;
using Platform::UI::RectTransform;

namespace {

Platform::Tweening::TweenManager& Tweens() {
    return Platform::Tweening::TweenManager::Instance();
}

// Real time, and an alive-check of the target: a destroyed rectangle stops its tweens untouched.
template <class T>
T Prepare(T tween, RectTransform* target) {
    // The check captures a handle and not the pointer, so it can still be asked after the
    // rectangle is gone.
    Platform::Handle<RectTransform> handle(target);
    tween->SetUpdate(true).SetTarget(target->GetInstanceID(), [handle] { return handle.Get() != nullptr; });
    return tween;
}

// Gives a tween the id that StopAnimations and ResetAnimations search for; a tween that skips this
// cannot be reached by them. Empty callbacks are not set, so a caller may attach its own
// afterwards.
void Tag(const Platform::Tweening::TweenPtr& tween, const std::string& id, UIAnimator::Callback onStart,
         UIAnimator::Callback onComplete) {
    tween->SetId(id);
    if (onStart) tween->OnStart(std::move(onStart));
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

// Maps an unset overshoot to the library default: 0 and -1 both give the default, 1.2 stays 1.2.
float Overshoot(float o) {
    return o > 0 ? o : Platform::Tweening::kDefaultOvershoot;
}

// May return null when addWhenMissing is false and the object has no group.
Platform::UI::CanvasGroup* GroupOf(RectTransform* target, bool addWhenMissing) {
    auto* g = target->gameObject()->GetComponent<Platform::UI::CanvasGroup>();
    if (!g && addWhenMissing) g = target->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    return g;
}

// The raw property tweens every builder starts from. Rotations are tweened as Euler angles so a
// turn beyond 360 degrees goes all the way round.
Platform::Tweening::TweenerPtr<Vector3> PositionTo(RectTransform* target, Vector3 end, float duration) {
    Platform::Handle<RectTransform> h(target);
    // The tween takes its start from the getter, so whoever wants a certain start must write it to
    // the rectangle first. The handle lets both functions cope with a destroyed target.
    return Prepare(Tweens().To<Vector3>([h] { return h.Get() ? h.Get()->anchoredPosition3D() : Vector3{}; },
                                        [h](Vector3 v) {
                                            if (auto* t = h.Get()) t->SetAnchoredPosition3D(v);
                                        },
                                        end, duration),
                   target);
}

// Moves x and y and leaves the z position alone. Loops, state changes and the settle after a punch
// use it, while show and hide use the three-axis version.
Platform::Tweening::TweenerPtr<Vector2> Position2To(RectTransform* target, Vector2 end, float duration) {
    Platform::Handle<RectTransform> h(target);
    return Prepare(Tweens().To<Vector2>([h] { return h.Get() ? h.Get()->anchoredPosition() : Vector2{}; },
                                        [h](Vector2 v) {
                                            if (auto* t = h.Get()) t->SetAnchoredPosition(v);
                                        },
                                        end, duration),
                   target);
}

// The short way round: each angle of the end within 180 degrees of where the rotation starts.
Vector3 Nearest(Vector3 from, Vector3 end) {
    auto wrap = [](float f, float e) {
        // fmod keeps the sign, so d lies between -360 and 360 before the two corrections. From 350
        // to 10 it is -340, becomes 20, and the end is 370: a turn of 20 degrees forward. From 0
        // to 270 the end becomes -90. A difference of exactly 180 stays as it is.
        float d = std::fmod(e - f, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        return f + d;
    };
    return {wrap(from.x, end.x), wrap(from.y, end.y), wrap(from.z, end.z)};
}

// `from` is the Euler angles the turn starts at, as the caller wrote them: read back from the
// rotation they would come normalised (-30 as 330) and the turn would go the long way.
Platform::Tweening::TweenerPtr<Vector3> RotationTo(RectTransform* target, Vector3 from, Vector3 end,
                                                   float duration,
                                                   RotateMode mode = RotateMode::FastBeyond360) {
    Platform::Handle<RectTransform> h(target);
    // The running angles live here, shared by the getter and the setter, and are never read back
    // from the rectangle during the turn. That is what lets a turn from 0 to 720 make two full
    // rounds.
    auto current = std::make_shared<Vector3>(from);
    // The other modes keep the end as given. With Fast, 0 to 720 becomes no turn at all.
    if (mode == RotateMode::Fast) end = Nearest(*current, end);
    return Prepare(Tweens().To<Vector3>([current] { return *current; },
                                        [h, current](Vector3 v) {
                                            *current = v;
                                            if (auto* t = h.Get()) t->SetLocalEulerAngles(v);
                                        },
                                        end, duration),
                   target);
}

Platform::Tweening::TweenerPtr<Vector3> ScaleTo(RectTransform* target, Vector3 end, float duration) {
    Platform::Handle<RectTransform> h(target);
    return Prepare(Tweens().To<Vector3>(
                       [h] {
                           return h.Get() ? h.Get()->localScale() : Vector3{1, 1, 1};
                       },
                       [h](Vector3 v) {
                           if (auto* t = h.Get()) t->SetLocalScale(v);
                       },
                       end, duration),
                   target);
}

Platform::Tweening::TweenerPtr<float> AlphaTo(RectTransform* target, float end, float duration) {
    // Fading needs a canvas group, so one is added if the object has none. The handle is to the
    // group, which can go away separately from the rectangle.
    Platform::Handle<Platform::UI::CanvasGroup> g(GroupOf(target, true));
    return Prepare(Tweens().To<float>([g] { return g.Get() ? g.Get()->alpha : 0.0f; },
                                      [g](float v) {
                                          if (auto* c = g.Get()) c->alpha = v;
                                      },
                                      end, duration),
                   target);
}

// These two types have an authored start and end; for the others the rotate, scale and fade
// lookups below return fixed neutral values.
bool ShowOrHide(AnimationType t) {
    return t == AnimationType::Show || t == AnimationType::Hide;
}

}  // namespace

// Joins instance id, type name and action name with hyphens, with 0 standing in for a null target.
// Starting and stopping must both use this function, or the ids will not match.
std::string UIAnimator::GetTweenId(const RectTransform* target, AnimationType type, AnimationAction action) {
    return std::to_string(target ? target->GetInstanceID() : 0) + "-" + AnimationTypeName(type) + "-" +
           AnimationActionName(action);
}

// Covers the four parts of one type and leaves the target's other types running. With complete
// set, the tweens jump to their end values before they are removed; otherwise the element stays
// where it was.
void UIAnimator::StopAnimations(const RectTransform* target, AnimationType type, bool complete) {
    if (!target) return;
    for (auto action :
         {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade})
        Tweens().KillById(GetTweenId(target, type, action), complete);
}

// Rewinds the tweens to their start but does not kill them, unlike StopAnimations.
void UIAnimator::ResetAnimations(const RectTransform* target, AnimationType type, bool includeDelay) {
    if (!target) return;
    for (auto action :
         {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade})
        Tweens().RewindById(GetTweenId(target, type, action), includeDelay);
}

void UIAnimator::ResetCanvasGroup(RectTransform* target, bool interactable, bool blocksRaycasts) {
    if (!target) return;
    // Looks for an existing group and does not add one, so an object without a group is left
    // unchanged. Alpha is not touched.
    if (auto* g = target->gameObject()->GetComponent<Platform::UI::CanvasGroup>()) {
        g->interactable = interactable;
        g->blocksRaycasts = blocksRaycasts;
    }
}

// Used for show and hide. An instant call works even when the part is disabled: it writes the end
// value, makes no tween, and runs both callbacks before returning.
void UIAnimator::Move(RectTransform* target, const UIAnimation& a, Vector3 startValue, Vector3 endValue,
                      bool instantAction, Callback onStart, Callback onComplete) {
    if (!target || (!a.Move.Enabled && !instantAction)) return;
    if (instantAction) {
        target->SetAnchoredPosition3D(endValue);
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    // Must come before the tween is built, as PositionTo reads its start from the rectangle.
    target->SetAnchoredPosition3D(startValue);
    Tag(MoveTween(target, a, endValue), GetTweenId(target, a.AnimationType, AnimationAction::Move),
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::Rotate(RectTransform* target, const UIAnimation& a, Vector3 startValue, Vector3 endValue,
                        bool instantAction, Callback onStart, Callback onComplete) {
    if (!target || (!a.Rotate.Enabled && !instantAction)) return;
    if (instantAction) {
        target->SetLocalEulerAngles(endValue);
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    target->SetLocalEulerAngles(startValue);
    // startValue is handed on as the caller wrote it. Reading it back from the rectangle could
    // turn -30 into 330 and change the path of the turn.
    Tag(RotateTween(target, a, startValue, endValue),
        GetTweenId(target, a.AnimationType, AnimationAction::Rotate), std::move(onStart),
        std::move(onComplete));
}

void UIAnimator::Scale(RectTransform* target, const UIAnimation& a, Vector3 startValue, Vector3 endValue,
                       bool instantAction, Callback onStart, Callback onComplete) {
    if (!target || (!a.Scale.Enabled && !instantAction)) return;
    // Depth scale is held at 1 here and in the start value below, whatever z was authored.
    const Vector3 end{endValue.x, endValue.y, 1};
    if (instantAction) {
        target->SetLocalScale(end);
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    target->SetLocalScale({startValue.x, startValue.y, 1});
    Tag(ScaleTween(target, a, end), GetTweenId(target, a.AnimationType, AnimationAction::Scale),
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::Fade(RectTransform* target, const UIAnimation& a, float startValue, float endValue,
                      bool instantAction, Callback onStart, Callback onComplete) {
    if (!target || (!a.Fade.Enabled && !instantAction)) return;
    // A group is added only for an enabled fade. An instant call on a disabled fade may therefore
    // get null; it then skips the write but still runs the callbacks.
    auto* group = GroupOf(target, a.Fade.Enabled);
    if (instantAction) {
        if (group) group->alpha = endValue;
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    // No null check is needed: getting past the first guard without instantAction means the fade
    // is enabled, so GroupOf has added a group if there was none.
    group->alpha = std::clamp(startValue, 0.0f, 1.0f);
    Tag(FadeTween(target, a, endValue), GetTweenId(target, a.AnimationType, AnimationAction::Fade),
        std::move(onStart), std::move(onComplete));
}

// Returns a tween with delay and easing but no id. The caller has to tag it, as Move does.
UIAnimator::TweenPtr UIAnimator::MoveTween(RectTransform* target, const UIAnimation& a, Vector3 endValue) {
    auto tw = PositionTo(target, endValue, a.Move.Duration);
    tw->SetDelay(a.Move.StartDelay).SetEase(a.Move.Ease, Overshoot(a.Move.OverShot));
    return tw;
}

UIAnimator::TweenPtr UIAnimator::RotateTween(RectTransform* target, const UIAnimation& a, Vector3 startValue,
                                             Vector3 endValue) {
    // The start is passed in, since RotationTo does not read it from the rectangle. TweenRotate
    // has no overshoot setting, so none goes to the easing below.
    auto tw = RotationTo(target, startValue, endValue, a.Rotate.Duration, a.Rotate.RotateMode);
    tw->SetDelay(a.Rotate.StartDelay).SetEase(a.Rotate.Ease);
    return tw;
}

UIAnimator::TweenPtr UIAnimator::ScaleTween(RectTransform* target, const UIAnimation& a, Vector3 endValue) {
    auto tw = ScaleTo(target, {endValue.x, endValue.y, 1}, a.Scale.Duration);
    tw->SetDelay(a.Scale.StartDelay).SetEase(a.Scale.Ease, Overshoot(a.Scale.OverShot));
    return tw;
}

UIAnimator::TweenPtr UIAnimator::FadeTween(RectTransform* target, const UIAnimation& a, float endValue) {
    // The end is clamped to the valid alpha range, so an authored 1.5 fades to 1.
    auto tw = AlphaTo(target, std::clamp(endValue, 0.0f, 1.0f), a.Fade.Duration);
    tw->SetDelay(a.Fade.StartDelay).SetEase(a.Fade.Ease);
    return tw;
}

namespace {
// Intro to A over half a period after the part's delay, then the swing built by `makeLoop`; both
// carry the part's id so a stop finds whichever runs. The swing's completion, and its being
// killed, call onComplete once.
void PlayLoop(RectTransform* target, const std::string& id, Platform::Tweening::TweenPtr intro, float delay,
              std::function<Platform::Tweening::TweenPtr()> makeLoop, UIAnimator::Callback onStart,
              UIAnimator::Callback onComplete) {
    // Shared by the completion and kill callbacks, so the second of them to arrive finds it set
    // and returns.
    auto done = std::make_shared<bool>(false);
    auto finish = [done, onComplete] {
        if (*done) return;
        *done = true;
        if (onComplete) onComplete();
    };
    Platform::Handle<RectTransform> h(target);
    intro->SetDelay(delay);
    // onStart belongs to the intro, as that is where the loop visibly begins. onComplete is left
    // out, because the end of the intro is not the end of the loop.
    Tag(intro, id, std::move(onStart), {});
    intro->OnComplete([h, id, makeLoop = std::move(makeLoop), finish] {
        // makeLoop captures the raw target pointer, so this check has to come before the call. If
        // the target is gone, no swing starts and onComplete is not called.
        if (!h.Get()) return;
        auto loop = makeLoop();
        Tag(loop, id, {}, finish);
        // An endless loop does not complete by itself, so being killed is how its end gets
        // reported.
        loop->OnKill(finish);
        // The loop builders return paused tweens; the swing starts here, once its id and callbacks
        // are in place.
        loop->Play();
    });
}
}  // namespace

// The near end of the swing. With rest at (100, 50) and By (20, 0), A is (80, 50) and B is (120,
// 50). The intro covers 20 units in half of Duration and the swing 40 units in all of it, so both
// have the same average speed.
Vector2 UIAnimator::MoveLoopPositionA(const UIAnimation& a, Vector3 s) {
    return {s.x - a.Move.By.x, s.y - a.Move.By.y};
}

Vector2 UIAnimator::MoveLoopPositionB(const UIAnimation& a, Vector3 s) {
    return {s.x + a.Move.By.x, s.y + a.Move.By.y};
}

// Unlike the move version this keeps all three axes, so a By with z alone swings in the plane of
// the screen.
Vector3 UIAnimator::RotateLoopRotationA(const UIAnimation& a, Vector3 s) {
    return s - a.Rotate.By;
}

Vector3 UIAnimator::RotateLoopRotationB(const UIAnimation& a, Vector3 s) {
    return s + a.Rotate.By;
}

UIAnimator::TweenPtr UIAnimator::MoveLoopTween(RectTransform* target, const UIAnimation& a,
                                               Vector3 startValue) {
    const auto& m = a.Move;
    // Only the far end is given. The start is wherever the rectangle stands, which is A once the
    // intro has finished; the start delay was already spent by the intro.
    auto tw = Position2To(target, MoveLoopPositionB(a, startValue), m.Duration);
    tw->SetLoops(m.NumberOfLoops, m.LoopType).SetEase(m.Ease, Overshoot(m.OverShot));
    // Paused so that PlayLoop can attach the id and callbacks before the first step.
    tw->Pause();
    return tw;
}

UIAnimator::TweenPtr UIAnimator::RotateLoopTween(RectTransform* target, const UIAnimation& a,
                                                 Vector3 startValue) {
    const auto& r = a.Rotate;
    // A is passed explicitly, so the swing starts from exact angles. The mode counts here: with By
    // at 100 and rest at 0, the swing goes from -100 to 100, but under Fast that 200 degree turn
    // becomes -160 and ends at -260.
    auto tw = RotationTo(target, RotateLoopRotationA(a, startValue), RotateLoopRotationB(a, startValue),
                         r.Duration, r.RotateMode);
    tw->SetLoops(r.NumberOfLoops, r.LoopType).SetEase(r.Ease);
    tw->Pause();
    return tw;
}

UIAnimator::TweenPtr UIAnimator::ScaleLoopTween(RectTransform* target, const UIAnimation& a) {
    const auto& sc = a.Scale;
    // Starts from the scale the intro left, which is From. ScaleLoop has already set To.z to 1.
    auto tw = ScaleTo(target, sc.To, sc.Duration);
    tw->SetLoops(sc.NumberOfLoops, sc.LoopType).SetEase(sc.Ease, Overshoot(sc.OverShot));
    tw->Pause();
    return tw;
}

UIAnimator::TweenPtr UIAnimator::FadeLoopTween(RectTransform* target, const UIAnimation& a) {
    const auto& f = a.Fade;
    // The end was clamped by FadeLoop before the animation was copied for this call.
    auto tw = AlphaTo(target, f.To, f.Duration);
    tw->SetLoops(f.NumberOfLoops, f.LoopType).SetEase(f.Ease);
    tw->Pause();
    return tw;
}

void UIAnimator::MoveLoop(RectTransform* target, const UIAnimation& a, Vector3 startValue, Callback onStart,
                          Callback onComplete) {
    // An animation of another type is ignored without a message, even if its move part is enabled.
    if (!target || !a.Move.Enabled || a.AnimationType != AnimationType::Loop) return;
    // The lambda holds its own copy of the animation, since it runs after the intro, when the
    // caller's object may have changed or gone. Later edits to the caller's animation do not reach
    // the swing.
    PlayLoop(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Move),
        Position2To(target, MoveLoopPositionA(a, startValue), a.Move.Duration * 0.5f), a.Move.StartDelay,
        [target, a, startValue] { return MoveLoopTween(target, a, startValue); }, std::move(onStart),
        std::move(onComplete));
}

void UIAnimator::RotateLoop(RectTransform* target, const UIAnimation& a, Vector3 startValue, Callback onStart,
                            Callback onComplete) {
    if (!target || !a.Rotate.Enabled || a.AnimationType != AnimationType::Loop) return;
    PlayLoop(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Rotate),
        RotationTo(target, target->localEulerAngles(), RotateLoopRotationA(a, startValue),
                   a.Rotate.Duration * 0.5f, a.Rotate.RotateMode),
        a.Rotate.StartDelay, [target, a, startValue] { return RotateLoopTween(target, a, startValue); },
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::ScaleLoop(RectTransform* target, UIAnimation& a, Callback onStart, Callback onComplete) {
    if (!target || !a.Scale.Enabled || a.AnimationType != AnimationType::Loop) return;
    // Written into the caller's animation, which is why the parameter is not const. It has to
    // happen before the lambda below copies the animation.
    a.Scale.From.z = 1;
    a.Scale.To.z = 1;
    PlayLoop(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Scale),
        ScaleTo(target, a.Scale.From, a.Scale.Duration * 0.5f), a.Scale.StartDelay,
        [target, a] { return ScaleLoopTween(target, a); }, std::move(onStart), std::move(onComplete));
}

void UIAnimator::FadeLoop(RectTransform* target, UIAnimation& a, Callback onStart, Callback onComplete) {
    if (!target || !a.Fade.Enabled || a.AnimationType != AnimationType::Loop) return;
    // Both ends are clamped in the caller's animation first, so the intro and the copied swing use
    // the same values.
    a.Fade.From = std::clamp(a.Fade.From, 0.0f, 1.0f);
    a.Fade.To = std::clamp(a.Fade.To, 0.0f, 1.0f);
    PlayLoop(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Fade),
        AlphaTo(target, a.Fade.From, a.Fade.Duration * 0.5f), a.Fade.StartDelay,
        [target, a] { return FadeLoopTween(target, a); }, std::move(onStart), std::move(onComplete));
}

UIAnimator::TweenPtr UIAnimator::MoveStateTween(RectTransform* target, const UIAnimation& a,
                                                Vector3 startValue) {
    // The end is measured from startValue while the tween starts from the current position.
    // Playing the state again midway therefore does not add up: with rest at 100 and By 10, a
    // replay from 105 still ends at 110.
    auto tw = Position2To(target, {startValue.x + a.Move.By.x, startValue.y + a.Move.By.y}, a.Move.Duration);
    tw->SetDelay(a.Move.StartDelay).SetEase(a.Move.Ease, Overshoot(a.Move.OverShot));
    return tw;
}

UIAnimator::TweenPtr UIAnimator::RotateStateTween(RectTransform* target, const UIAnimation& a,
                                                  Vector3 startValue) {
    // Begins at the rectangle's present angles and ends at startValue plus By, so repeated plays
    // reach the same end.
    auto tw = RotationTo(target, target->localEulerAngles(), startValue + a.Rotate.By, a.Rotate.Duration,
                         a.Rotate.RotateMode);
    tw->SetDelay(a.Rotate.StartDelay).SetEase(a.Rotate.Ease);
    return tw;
}

UIAnimator::TweenPtr UIAnimator::ScaleStateTween(RectTransform* target, const UIAnimation& a,
                                                 Vector3 startValue) {
    // z comes from startValue unchanged; By affects x and y alone.
    auto tw = ScaleTo(target, {startValue.x + a.Scale.By.x, startValue.y + a.Scale.By.y, startValue.z},
                      a.Scale.Duration);
    tw->SetDelay(a.Scale.StartDelay).SetEase(a.Scale.Ease, Overshoot(a.Scale.OverShot));
    return tw;
}

UIAnimator::TweenPtr UIAnimator::FadeStateTween(RectTransform* target, const UIAnimation& a,
                                                float startValue) {
    // The sum is clamped, so a By larger than the room left stops at the limit: 0.2 with a By of
    // -0.5 ends at 0.
    auto tw = AlphaTo(target, std::clamp(startValue + a.Fade.By, 0.0f, 1.0f), a.Fade.Duration);
    tw->SetDelay(a.Fade.StartDelay).SetEase(a.Fade.Ease);
    return tw;
}

// Does not put the element at startValue first, unlike Show, Hide and Punch. startValue only fixes
// where the change ends.
void UIAnimator::MoveState(RectTransform* target, const UIAnimation& a, Vector3 startValue, Callback onStart,
                           Callback onComplete) {
    if (!target || !a.Move.Enabled || a.AnimationType != AnimationType::State) return;
    Tag(MoveStateTween(target, a, startValue), GetTweenId(target, a.AnimationType, AnimationAction::Move),
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::RotateState(RectTransform* target, const UIAnimation& a, Vector3 startValue,
                             Callback onStart, Callback onComplete) {
    if (!target || !a.Rotate.Enabled || a.AnimationType != AnimationType::State) return;
    Tag(RotateStateTween(target, a, startValue), GetTweenId(target, a.AnimationType, AnimationAction::Rotate),
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::ScaleState(RectTransform* target, UIAnimation& a, Vector3 startValue, Callback onStart,
                            Callback onComplete) {
    if (!target || !a.Scale.Enabled || a.AnimationType != AnimationType::State) return;
    // Clears the depth change in the caller's own animation, so the edit outlasts this call.
    a.Scale.By.z = 0;
    Tag(ScaleStateTween(target, a, startValue), GetTweenId(target, a.AnimationType, AnimationAction::Scale),
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::FadeState(RectTransform* target, const UIAnimation& a, float startValue, Callback onStart,
                           Callback onComplete) {
    if (!target || !a.Fade.Enabled || a.AnimationType != AnimationType::State) return;
    Tag(FadeStateTween(target, a, startValue), GetTweenId(target, a.AnimationType, AnimationAction::Fade),
        std::move(onStart), std::move(onComplete));
}

UIAnimator::TweenPtr UIAnimator::MovePunchTween(RectTransform* target, const UIAnimation& a) {
    Platform::Handle<RectTransform> h(target);
    // A punch swings around the value the getter returns, with By as its direction and strength.
    // Vibrato and Elasticity shape the shake, and no easing is set. z is zero, so the depth
    // position is not shaken.
    auto tw = Prepare(Tweens().Punch<Vector3>(
                          [h] { return h.Get() ? h.Get()->anchoredPosition3D() : Vector3{}; },
                          [h](Vector3 v) {
                              if (auto* t = h.Get()) t->SetAnchoredPosition3D(v);
                          },
                          {a.Move.By.x, a.Move.By.y, 0}, a.Move.Duration, a.Move.Vibrato, a.Move.Elasticity),
                      target);
    tw->SetDelay(a.Move.StartDelay);
    return tw;
}

UIAnimator::TweenPtr UIAnimator::RotatePunchTween(RectTransform* target, const UIAnimation& a) {
    Platform::Handle<RectTransform> h(target);
    // Keeps the running angles outside the rectangle for the same reason as RotationTo: angles
    // read back could jump from -5 to 355 in the middle of the shake.
    auto current = std::make_shared<Vector3>(target->localEulerAngles());
    auto tw = Prepare(
        Tweens().Punch<Vector3>([current] { return *current; },
                                [h, current](Vector3 v) {
                                    *current = v;
                                    if (auto* t = h.Get()) t->SetLocalEulerAngles(v);
                                },
                                a.Rotate.By, a.Rotate.Duration, a.Rotate.Vibrato, a.Rotate.Elasticity),
        target);
    tw->SetDelay(a.Rotate.StartDelay);
    return tw;
}

// Shakes x and y around the scale the rectangle has at that time, which ScalePunch has just set to
// startValue.
UIAnimator::TweenPtr UIAnimator::ScalePunchTween(RectTransform* target, const UIAnimation& a) {
    Platform::Handle<RectTransform> h(target);
    auto tw =
        Prepare(Tweens().Punch<Vector3>(
                    [h] {
                        return h.Get() ? h.Get()->localScale() : Vector3{1, 1, 1};
                    },
                    [h](Vector3 v) {
                        if (auto* t = h.Get()) t->SetLocalScale(v);
                    },
                    {a.Scale.By.x, a.Scale.By.y, 0}, a.Scale.Duration, a.Scale.Vibrato, a.Scale.Elasticity),
                target);
    tw->SetDelay(a.Scale.StartDelay);
    return tw;
}

namespace {
// After the shake, a short settle back to the resting value; only then is the punch complete.
// The settle carries the punch's id so a stop of the punch also reaches it.
void PlayPunch(const Platform::Tweening::TweenPtr& punch, const std::string& id,
               std::function<Platform::Tweening::TweenPtr()> makeSettle, UIAnimator::Callback onStart,
               UIAnimator::Callback onComplete) {
    // Tagged without onComplete, which is held back for the settle. The punch's own completion
    // callback is set next and starts that settle.
    Tag(punch, id, std::move(onStart), {});
    punch->OnComplete([id, makeSettle = std::move(makeSettle), onComplete = std::move(onComplete)] {
        auto settle = makeSettle();
        // makeSettle returns null when the target is gone; the chain ends there and onComplete is
        // not called.
        if (!settle) return;
        Tag(settle, id, {}, onComplete);
    });
}
// Added after the punch's own time and not part of TotalDuration: a 0.5 second punch without delay
// reports completion after about 0.55 seconds.
constexpr float kPunchSettleSeconds = 0.05f;
}  // namespace

void UIAnimator::MovePunch(RectTransform* target, const UIAnimation& a, Vector3 startValue, Callback onStart,
                           Callback onComplete) {
    if (!target || !a.Move.Enabled || a.AnimationType != AnimationType::Punch) return;
    // Puts the element at rest before the tween is built. Without it, a punch that interrupts
    // another would shake around a displaced position.
    target->SetAnchoredPosition3D(startValue);
    PlayPunch(
        MovePunchTween(target, a), GetTweenId(target, a.AnimationType, AnimationAction::Move),
        [h = Platform::Handle<RectTransform>(target), startValue]() -> Platform::Tweening::TweenPtr {
            // The settle is made when the shake ends, so the target is looked up again through the
            // handle.
            if (!h.Get()) return nullptr;
            return Position2To(h.Get(), {startValue.x, startValue.y}, kPunchSettleSeconds);
        },
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::RotatePunch(RectTransform* target, const UIAnimation& a, Vector3 startValue,
                             Callback onStart, Callback onComplete) {
    if (!target || !a.Rotate.Enabled || a.AnimationType != AnimationType::Punch) return;
    target->SetLocalEulerAngles(startValue);
    PlayPunch(
        RotatePunchTween(target, a), GetTweenId(target, a.AnimationType, AnimationAction::Rotate),
        [h = Platform::Handle<RectTransform>(target), startValue]() -> Platform::Tweening::TweenPtr {
            if (!h.Get()) return nullptr;
            // Angles read from the rectangle are normalised, so Fast is needed to return the short
            // way. From 358 to 0 the end becomes 360, a turn of 2 degrees, where a plain
            // difference would turn back through 358.
            return RotationTo(h.Get(), h.Get()->localEulerAngles(), startValue, kPunchSettleSeconds,
                              RotateMode::Fast);
        },
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::ScalePunch(RectTransform* target, UIAnimation& a, Vector3 startValue, Callback onStart,
                            Callback onComplete) {
    if (!target || !a.Scale.Enabled || a.AnimationType != AnimationType::Punch) return;
    // Like ScaleState, this changes the caller's animation, so that the punch has no depth
    // component.
    a.Scale.By.z = 0;
    target->SetLocalScale(startValue);
    PlayPunch(
        ScalePunchTween(target, a), GetTweenId(target, a.AnimationType, AnimationAction::Scale),
        [h = Platform::Handle<RectTransform>(target), startValue]() -> Platform::Tweening::TweenPtr {
            if (!h.Get()) return nullptr;
            // Returns all three axes to startValue, including the z that was set before the shake.
            return ScaleTo(h.Get(), startValue, kPunchSettleSeconds);
        },
        std::move(onStart), std::move(onComplete));
}

// Start of a show or hide move, with s as the resting position. A show comes from the point
// Direction names and a hide leaves from s, unless custom values are on. The test is on the whole
// animation, so a disabled move part still gets an answer as long as another part is enabled.
Vector3 UIAnimator::GetAnimationMoveFrom(const RectTransform* target, const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (a.AnimationType == AnimationType::Show)
        return a.Move.UseCustomFromAndTo ? a.Move.From : GetToPositionByDirection(target, a, s);
    if (a.AnimationType == AnimationType::Hide) return a.Move.UseCustomFromAndTo ? a.Move.From : s;
    return {0, 0, 0};
}

// Mirror of GetAnimationMoveFrom: a show ends at rest and a hide ends at the Direction point.
// Types other than these two get zero.
Vector3 UIAnimator::GetAnimationMoveTo(const RectTransform* target, const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (a.AnimationType == AnimationType::Show) return a.Move.UseCustomFromAndTo ? a.Move.To : s;
    if (a.AnimationType == AnimationType::Hide)
        return a.Move.UseCustomFromAndTo ? a.Move.To : GetToPositionByDirection(target, a, s);
    return {0, 0, 0};
}

Vector3 UIAnimator::GetAnimationRotateFrom(const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (!ShowOrHide(a.AnimationType)) return {0, 0, 0};
    // A show starts at From whether or not custom values are on; for a hide the flag chooses
    // between From and the resting angles.
    if (a.AnimationType == AnimationType::Show) return a.Rotate.From;
    return a.Rotate.UseCustomFromAndTo ? a.Rotate.From : s;
}

Vector3 UIAnimator::GetAnimationRotateTo(const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (!ShowOrHide(a.AnimationType)) return {0, 0, 0};
    if (a.AnimationType == AnimationType::Show) return a.Rotate.UseCustomFromAndTo ? a.Rotate.To : s;
    // A hide ends at To in either case, the reverse of the rule for where a show starts.
    return a.Rotate.To;
}

// Same choice as for rotation, but the neutral value is 1, since a scale of zero would make the
// element vanish.
Vector3 UIAnimator::GetAnimationScaleFrom(const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (!ShowOrHide(a.AnimationType)) return {1, 1, 1};
    if (a.AnimationType == AnimationType::Show) return a.Scale.From;
    return a.Scale.UseCustomFromAndTo ? a.Scale.From : s;
}

Vector3 UIAnimator::GetAnimationScaleTo(const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (!ShowOrHide(a.AnimationType)) return {1, 1, 1};
    if (a.AnimationType == AnimationType::Show) return a.Scale.UseCustomFromAndTo ? a.Scale.To : s;
    // With the default record, a hide grows to 1.2 and does not shrink, so a hide that should
    // shrink needs To authored.
    return a.Scale.To;
}

// The result is not clamped here; Fade clamps the start value when it plays a tween.
float UIAnimator::GetAnimationFadeFrom(const UIAnimation& a, float s) {
    if (!a.Enabled()) return s;
    if (!ShowOrHide(a.AnimationType)) return 1;
    if (a.AnimationType == AnimationType::Show) return a.Fade.From;
    return a.Fade.UseCustomFromAndTo ? a.Fade.From : s;
}

float UIAnimator::GetAnimationFadeTo(const UIAnimation& a, float s) {
    if (!a.Enabled()) return s;
    if (!ShowOrHide(a.AnimationType)) return 1;
    if (a.AnimationType == AnimationType::Show) return a.Fade.UseCustomFromAndTo ? a.Fade.To : s;
    // The default To is 0, so a hide with the fade merely switched on ends fully transparent.
    return a.Fade.To;
}

// Finds the position for a named direction from half the root size plus the element's share on its
// pivot side. With no target, canvas or usable rectangle it returns zero.
Vector3 UIAnimator::GetToPositionByDirection(const RectTransform* target, const UIAnimation& a, Vector3 s) {
    if (!target) return {0, 0, 0};
    auto* canvas = target->gameObject()->GetComponentInParent<Platform::UI::Canvas>(true);
    if (!canvas) return {0, 0, 0};
    // The outermost transform is preferred, so a nested canvas still measures the whole root. If
    // the root is not a rectangle, the canvas's own is used.
    auto* rootRect = dynamic_cast<const RectTransform*>(canvas->transform()->root());
    if (!rootRect) rootRect = dynamic_cast<const RectTransform*>(canvas->transform());
    if (!rootRect) return {0, 0, 0};
    const auto r = rootRect->rect();
    const auto t = target->rect();
    // With a root 1920 wide and an element 400 wide with pivot 0.5, w is 960 + 200 = 1160. An
    // element anchored at the centre and placed at -1160 has its right edge at -960, exactly on
    // the root's left edge.
    const float w = r.width * 0.5f + t.width * target->pivot().x;
    const float hgt = r.height * 0.5f + t.height * target->pivot().y;
    switch (a.Move.Direction) {
        case Direction::Left:
            // The four plain sides change one axis and keep the other from s, so an element
            // resting at y = 80 slides in level at 80.
            return {-w, s.y, s.z};
        case Direction::Right:
            return {w, s.y, s.z};
        case Direction::Top:
            return {s.x, hgt, s.z};
        case Direction::Bottom:
            return {s.x, -hgt, s.z};
        case Direction::TopLeft:
            return {-w, hgt, s.z};
        case Direction::TopCenter:
            return {0, hgt, s.z};
        case Direction::TopRight:
            return {w, hgt, s.z};
        case Direction::MiddleLeft:
            // Differs from Left by setting y to 0, so the element travels to or from the middle of
            // the side whatever its resting height.
            return {-w, 0, s.z};
        case Direction::MiddleCenter:
            return {0, 0, s.z};
        case Direction::MiddleRight:
            return {w, 0, s.z};
        case Direction::BottomLeft:
            return {-w, -hgt, s.z};
        case Direction::BottomCenter:
            return {0, -hgt, s.z};
        case Direction::BottomRight:
            return {w, -hgt, s.z};
        case Direction::CustomPosition:
            // Used as written: neither the sizes nor s play a part, and z comes from the authored
            // value too.
            return a.Move.CustomPosition;
    }
    // Reached when Direction holds a number outside the enum, which a cast could produce.
    return {0, 0, 0};
}

// Mirrors a direction through the centre, so corners swap diagonally. MiddleCenter and
// CustomPosition have no opposite and map to themselves; applying it twice gives back the
// original.
Direction UIAnimator::ReverseDirection(Direction d) {
    switch (d) {
        case Direction::Left:
            return Direction::Right;
        case Direction::Right:
            return Direction::Left;
        case Direction::Top:
            return Direction::Bottom;
        case Direction::Bottom:
            return Direction::Top;
        case Direction::TopLeft:
            return Direction::BottomRight;
        case Direction::BottomRight:
            return Direction::TopLeft;
        case Direction::TopCenter:
            return Direction::BottomCenter;
        case Direction::BottomCenter:
            return Direction::TopCenter;
        case Direction::TopRight:
            return Direction::BottomLeft;
        case Direction::BottomLeft:
            return Direction::TopRight;
        case Direction::MiddleLeft:
            return Direction::MiddleRight;
        case Direction::MiddleRight:
            return Direction::MiddleLeft;
        case Direction::MiddleCenter:
            return Direction::MiddleCenter;
        case Direction::CustomPosition:
            return Direction::CustomPosition;
    }
    // Fallback for numbers outside the enum, as the named values are handled above. A new
    // enumerator needs its own case, or it will come out as Left.
    return Direction::Left;
}

}  // namespace Dask::UI
