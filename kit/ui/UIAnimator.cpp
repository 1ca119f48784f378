#include "kit/ui/UIAnimator.h"

#include <algorithm>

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

// Alive-check of a tween's target: a destroyed rectangle stops its tweens untouched.
template <class T>
void Bind(T& tween, RectTransform* target, const std::string& id, UIAnimator::Callback onStart,
          UIAnimator::Callback onComplete) {
    Platform::Handle<RectTransform> handle(target);
    tween->SetId(id).SetUpdate(true).SetTarget(target->GetInstanceID(),
                                               [handle] { return handle.Get() != nullptr; });
    if (onStart) tween->OnStart(std::move(onStart));
    if (onComplete) tween->OnComplete(std::move(onComplete));
}

bool ShowOrHide(AnimationType t) {
    return t == AnimationType::Show || t == AnimationType::Hide;
}

}  // namespace

std::string UIAnimator::GetTweenId(const RectTransform* target, AnimationType type, AnimationAction action) {
    return std::to_string(target ? target->GetInstanceID() : 0) + "-" + AnimationTypeName(type) + "-" +
           AnimationActionName(action);
}

void UIAnimator::StopAnimations(const RectTransform* target, AnimationType type, bool complete) {
    if (!target) return;
    for (auto action :
         {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade})
        Tweens().KillById(GetTweenId(target, type, action), complete);
}

void UIAnimator::ResetAnimations(const RectTransform* target, AnimationType type, bool includeDelay) {
    if (!target) return;
    for (auto action :
         {AnimationAction::Move, AnimationAction::Rotate, AnimationAction::Scale, AnimationAction::Fade})
        Tweens().RewindById(GetTweenId(target, type, action), includeDelay);
}

void UIAnimator::ResetCanvasGroup(RectTransform* target, bool interactable, bool blocksRaycasts) {
    if (!target) return;
    if (auto* g = target->gameObject()->GetComponent<Platform::UI::CanvasGroup>()) {
        g->interactable = interactable;
        g->blocksRaycasts = blocksRaycasts;
    }
}

void UIAnimator::Move(RectTransform* target, const UIAnimation& a, Vector3 startValue, Vector3 endValue,
                      bool instant, Callback onStart, Callback onComplete) {
    if (!target || (!a.Move.Enabled && !instant)) return;
    if (instant) {
        target->SetAnchoredPosition3D(endValue);
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    target->SetAnchoredPosition3D(startValue);
    Platform::Handle<RectTransform> h(target);
    auto tw = Tweens().To<Vector3>([h] { return h.Get() ? h.Get()->anchoredPosition3D() : Vector3{}; },
                                   [h](Vector3 v) {
                                       if (auto* t = h.Get()) t->SetAnchoredPosition3D(v);
                                   },
                                   endValue, a.Move.Duration);
    tw->SetDelay(a.Move.StartDelay)
        .SetEase(a.Move.Ease, a.Move.OverShot > 0 ? a.Move.OverShot : Platform::Tweening::kDefaultOvershoot);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Move), std::move(onStart),
         std::move(onComplete));
}

void UIAnimator::Rotate(RectTransform* target, const UIAnimation& a, Vector3 startValue, Vector3 endValue,
                        bool instant, Callback onStart, Callback onComplete) {
    if (!target || (!a.Rotate.Enabled && !instant)) return;
    if (instant) {
        target->SetLocalEulerAngles(endValue);
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    target->SetLocalEulerAngles(startValue);
    Platform::Handle<RectTransform> h(target);
    // Tweened as Euler angles so a turn beyond 360 degrees goes all the way round.
    auto current = std::make_shared<Vector3>(startValue);
    auto tw = Tweens().To<Vector3>([current] { return *current; },
                                   [h, current](Vector3 v) {
                                       *current = v;
                                       if (auto* t = h.Get()) t->SetLocalEulerAngles(v);
                                   },
                                   endValue, a.Rotate.Duration);
    tw->SetDelay(a.Rotate.StartDelay).SetEase(a.Rotate.Ease);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Rotate), std::move(onStart),
         std::move(onComplete));
}

void UIAnimator::Scale(RectTransform* target, const UIAnimation& a, Vector3 startValue, Vector3 endValue,
                       bool instant, Callback onStart, Callback onComplete) {
    if (!target || (!a.Scale.Enabled && !instant)) return;
    const Vector3 end{endValue.x, endValue.y, 1};
    if (instant) {
        target->SetLocalScale(end);
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    target->SetLocalScale({startValue.x, startValue.y, 1});
    Platform::Handle<RectTransform> h(target);
    auto tw = Tweens().To<Vector3>(
        [h] {
            return h.Get() ? h.Get()->localScale() : Vector3{1, 1, 1};
        },
        [h](Vector3 v) {
            if (auto* t = h.Get()) t->SetLocalScale(v);
        },
        end, a.Scale.Duration);
    tw->SetDelay(a.Scale.StartDelay)
        .SetEase(a.Scale.Ease,
                 a.Scale.OverShot > 0 ? a.Scale.OverShot : Platform::Tweening::kDefaultOvershoot);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Scale), std::move(onStart),
         std::move(onComplete));
}

void UIAnimator::Fade(RectTransform* target, const UIAnimation& a, float startValue, float endValue,
                      bool instant, Callback onStart, Callback onComplete) {
    if (!target || (!a.Fade.Enabled && !instant)) return;
    auto* group = target->gameObject()->GetComponent<Platform::UI::CanvasGroup>();
    if (!group && a.Fade.Enabled) group = target->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    if (instant) {
        if (group) group->alpha = endValue;
        if (onStart) onStart();
        if (onComplete) onComplete();
        return;
    }
    group->alpha = std::clamp(startValue, 0.0f, 1.0f);
    Platform::Handle<Platform::UI::CanvasGroup> g(group);
    auto tw = Tweens().To<float>([g] { return g.Get() ? g.Get()->alpha : 0.0f; },
                                 [g](float v) {
                                     if (auto* c = g.Get()) c->alpha = v;
                                 },
                                 std::clamp(endValue, 0.0f, 1.0f), a.Fade.Duration);
    tw->SetDelay(a.Fade.StartDelay).SetEase(a.Fade.Ease);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Fade), std::move(onStart),
         std::move(onComplete));
}

namespace {
// Intro to A, then the loop to B; both carry the part's id so a stop finds whichever runs.
template <class T>
void PlayLoop(RectTransform* target, const std::string& id,
              typename Platform::Tweening::Tweener<T>::Getter get,
              typename Platform::Tweening::Tweener<T>::Setter set, T a, T b, float duration, float delay,
              int loops, Platform::Tweening::LoopType loopType, Platform::Tweening::Ease ease,
              float overshoot, UIAnimator::Callback onStart, UIAnimator::Callback onComplete) {
    auto done = std::make_shared<bool>(false);
    auto finish = [done, onComplete] {
        if (*done) return;
        *done = true;
        if (onComplete) onComplete();
    };
    Platform::Handle<RectTransform> h(target);
    auto intro = Tweens().To<T>(get, set, a, duration * 0.5f);
    intro->SetDelay(delay);
    Bind(intro, target, id, std::move(onStart), {});
    intro->OnComplete([h, id, get, set, b, duration, loops, loopType, ease, overshoot, finish] {
        auto* t = h.Get();
        if (!t) return;
        auto loop = Tweens().To<T>(get, set, b, duration);
        loop->SetLoops(loops, loopType)
            .SetEase(ease, overshoot > 0 ? overshoot : Platform::Tweening::kDefaultOvershoot);
        Bind(loop, t, id, {}, finish);
        loop->OnKill(finish);
    });
}
}  // namespace

void UIAnimator::MoveLoop(RectTransform* target, const UIAnimation& a, Vector3 startValue, Callback onStart,
                          Callback onComplete) {
    if (!target || !a.Move.Enabled || a.AnimationType != AnimationType::Loop) return;
    Platform::Handle<RectTransform> h(target);
    const auto& m = a.Move;
    PlayLoop<Vector2>(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Move),
        [h] { return h.Get() ? h.Get()->anchoredPosition() : Vector2{}; },
        [h](Vector2 v) {
            if (auto* t = h.Get()) t->SetAnchoredPosition(v);
        },
        Vector2{startValue.x - m.By.x, startValue.y - m.By.y},
        Vector2{startValue.x + m.By.x, startValue.y + m.By.y}, m.Duration, m.StartDelay, m.NumberOfLoops,
        m.LoopType, m.Ease, m.OverShot, std::move(onStart), std::move(onComplete));
}

void UIAnimator::RotateLoop(RectTransform* target, const UIAnimation& a, Vector3 startValue, Callback onStart,
                            Callback onComplete) {
    if (!target || !a.Rotate.Enabled || a.AnimationType != AnimationType::Loop) return;
    Platform::Handle<RectTransform> h(target);
    auto current = std::make_shared<Vector3>(target->localEulerAngles());
    const auto& r = a.Rotate;
    PlayLoop<Vector3>(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Rotate), [current] { return *current; },
        [h, current](Vector3 v) {
            *current = v;
            if (auto* t = h.Get()) t->SetLocalEulerAngles(v);
        },
        startValue - r.By, startValue + r.By, r.Duration, r.StartDelay, r.NumberOfLoops, r.LoopType, r.Ease,
        0, std::move(onStart), std::move(onComplete));
}

void UIAnimator::ScaleLoop(RectTransform* target, UIAnimation& a, Callback onStart, Callback onComplete) {
    if (!target || !a.Scale.Enabled || a.AnimationType != AnimationType::Loop) return;
    a.Scale.From.z = 1;
    a.Scale.To.z = 1;
    Platform::Handle<RectTransform> h(target);
    const auto& sc = a.Scale;
    PlayLoop<Vector3>(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Scale),
        [h] {
            return h.Get() ? h.Get()->localScale() : Vector3{1, 1, 1};
        },
        [h](Vector3 v) {
            if (auto* t = h.Get()) t->SetLocalScale(v);
        },
        sc.From, sc.To, sc.Duration, sc.StartDelay, sc.NumberOfLoops, sc.LoopType, sc.Ease, sc.OverShot,
        std::move(onStart), std::move(onComplete));
}

void UIAnimator::FadeLoop(RectTransform* target, UIAnimation& a, Callback onStart, Callback onComplete) {
    if (!target || !a.Fade.Enabled || a.AnimationType != AnimationType::Loop) return;
    a.Fade.From = std::clamp(a.Fade.From, 0.0f, 1.0f);
    a.Fade.To = std::clamp(a.Fade.To, 0.0f, 1.0f);
    auto* group = target->gameObject()->GetComponent<Platform::UI::CanvasGroup>();
    if (!group) group = target->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    Platform::Handle<Platform::UI::CanvasGroup> g(group);
    const auto& f = a.Fade;
    PlayLoop<float>(
        target, GetTweenId(target, a.AnimationType, AnimationAction::Fade),
        [g] { return g.Get() ? g.Get()->alpha : 0.0f; },
        [g](float v) {
            if (auto* c = g.Get()) c->alpha = v;
        },
        f.From, f.To, f.Duration, f.StartDelay, f.NumberOfLoops, f.LoopType, f.Ease, 0, std::move(onStart),
        std::move(onComplete));
}

void UIAnimator::MoveState(RectTransform* target, const UIAnimation& a, Vector3 startValue, Callback onStart,
                           Callback onComplete) {
    if (!target || !a.Move.Enabled || a.AnimationType != AnimationType::State) return;
    Platform::Handle<RectTransform> h(target);
    const Vector2 end{startValue.x + a.Move.By.x, startValue.y + a.Move.By.y};
    auto tw = Tweens().To<Vector2>([h] { return h.Get() ? h.Get()->anchoredPosition() : Vector2{}; },
                                   [h](Vector2 v) {
                                       if (auto* t = h.Get()) t->SetAnchoredPosition(v);
                                   },
                                   end, a.Move.Duration);
    tw->SetDelay(a.Move.StartDelay)
        .SetEase(a.Move.Ease, a.Move.OverShot > 0 ? a.Move.OverShot : Platform::Tweening::kDefaultOvershoot);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Move), std::move(onStart),
         std::move(onComplete));
}

void UIAnimator::RotateState(RectTransform* target, const UIAnimation& a, Vector3 startValue,
                             Callback onStart, Callback onComplete) {
    if (!target || !a.Rotate.Enabled || a.AnimationType != AnimationType::State) return;
    Platform::Handle<RectTransform> h(target);
    auto current = std::make_shared<Vector3>(target->localEulerAngles());
    auto tw = Tweens().To<Vector3>([current] { return *current; },
                                   [h, current](Vector3 v) {
                                       *current = v;
                                       if (auto* t = h.Get()) t->SetLocalEulerAngles(v);
                                   },
                                   startValue + a.Rotate.By, a.Rotate.Duration);
    tw->SetDelay(a.Rotate.StartDelay).SetEase(a.Rotate.Ease);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Rotate), std::move(onStart),
         std::move(onComplete));
}

void UIAnimator::ScaleState(RectTransform* target, UIAnimation& a, Vector3 startValue, Callback onStart,
                            Callback onComplete) {
    if (!target || !a.Scale.Enabled || a.AnimationType != AnimationType::State) return;
    a.Scale.By.z = 0;
    Platform::Handle<RectTransform> h(target);
    auto tw = Tweens().To<Vector3>(
        [h] {
            return h.Get() ? h.Get()->localScale() : Vector3{1, 1, 1};
        },
        [h](Vector3 v) {
            if (auto* t = h.Get()) t->SetLocalScale(v);
        },
        Vector3{startValue.x + a.Scale.By.x, startValue.y + a.Scale.By.y, startValue.z}, a.Scale.Duration);
    tw->SetDelay(a.Scale.StartDelay)
        .SetEase(a.Scale.Ease,
                 a.Scale.OverShot > 0 ? a.Scale.OverShot : Platform::Tweening::kDefaultOvershoot);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Scale), std::move(onStart),
         std::move(onComplete));
}

void UIAnimator::FadeState(RectTransform* target, const UIAnimation& a, float startValue, Callback onStart,
                           Callback onComplete) {
    if (!target || !a.Fade.Enabled || a.AnimationType != AnimationType::State) return;
    auto* group = target->gameObject()->GetComponent<Platform::UI::CanvasGroup>();
    if (!group) group = target->gameObject()->AddComponent<Platform::UI::CanvasGroup>();
    Platform::Handle<Platform::UI::CanvasGroup> g(group);
    auto tw = Tweens().To<float>([g] { return g.Get() ? g.Get()->alpha : 0.0f; },
                                 [g](float v) {
                                     if (auto* c = g.Get()) c->alpha = v;
                                 },
                                 std::clamp(startValue + a.Fade.By, 0.0f, 1.0f), a.Fade.Duration);
    tw->SetDelay(a.Fade.StartDelay).SetEase(a.Fade.Ease);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Fade), std::move(onStart),
         std::move(onComplete));
}

void UIAnimator::MovePunch(RectTransform* target, const UIAnimation& a, Vector3 startValue) {
    if (!target || !a.Move.Enabled) return;
    target->SetAnchoredPosition3D(startValue);
    Platform::Handle<RectTransform> h(target);
    auto tw = Tweens().Punch<Vector3>([h] { return h.Get() ? h.Get()->anchoredPosition3D() : Vector3{}; },
                                      [h](Vector3 v) {
                                          if (auto* t = h.Get()) t->SetAnchoredPosition3D(v);
                                      },
                                      a.Move.By, a.Move.Duration, a.Move.Vibrato, a.Move.Elasticity);
    tw->SetDelay(a.Move.StartDelay);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Move), {}, {});
}

void UIAnimator::RotatePunch(RectTransform* target, const UIAnimation& a, Vector3 startValue) {
    if (!target || !a.Rotate.Enabled) return;
    target->SetLocalEulerAngles(startValue);
    Platform::Handle<RectTransform> h(target);
    auto current = std::make_shared<Vector3>(startValue);
    auto tw = Tweens().Punch<Vector3>([current] { return *current; },
                                      [h, current](Vector3 v) {
                                          *current = v;
                                          if (auto* t = h.Get()) t->SetLocalEulerAngles(v);
                                      },
                                      a.Rotate.By, a.Rotate.Duration, a.Rotate.Vibrato, a.Rotate.Elasticity);
    tw->SetDelay(a.Rotate.StartDelay);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Rotate), {}, {});
}

void UIAnimator::ScalePunch(RectTransform* target, const UIAnimation& a, Vector3 startValue) {
    if (!target || !a.Scale.Enabled) return;
    target->SetLocalScale(startValue);
    Platform::Handle<RectTransform> h(target);
    auto tw = Tweens().Punch<Vector3>(
        [h] {
            return h.Get() ? h.Get()->localScale() : Vector3{1, 1, 1};
        },
        [h](Vector3 v) {
            if (auto* t = h.Get()) t->SetLocalScale(v);
        },
        a.Scale.By, a.Scale.Duration, a.Scale.Vibrato, a.Scale.Elasticity);
    tw->SetDelay(a.Scale.StartDelay);
    Bind(tw, target, GetTweenId(target, a.AnimationType, AnimationAction::Scale), {}, {});
}

Vector3 UIAnimator::GetAnimationMoveFrom(const RectTransform* target, const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (a.AnimationType == AnimationType::Show)
        return a.Move.UseCustomFromAndTo ? a.Move.From : GetToPositionByDirection(target, a, s);
    if (a.AnimationType == AnimationType::Hide) return a.Move.UseCustomFromAndTo ? a.Move.From : s;
    return {0, 0, 0};
}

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
    if (a.AnimationType == AnimationType::Show) return a.Rotate.From;
    return a.Rotate.UseCustomFromAndTo ? a.Rotate.From : s;
}

Vector3 UIAnimator::GetAnimationRotateTo(const UIAnimation& a, Vector3 s) {
    if (!a.Enabled()) return s;
    if (!ShowOrHide(a.AnimationType)) return {0, 0, 0};
    if (a.AnimationType == AnimationType::Show) return a.Rotate.UseCustomFromAndTo ? a.Rotate.To : s;
    return a.Rotate.To;
}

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
    return a.Scale.To;
}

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
    return a.Fade.To;
}

Vector3 UIAnimator::GetToPositionByDirection(const RectTransform* target, const UIAnimation& a, Vector3 s) {
    if (!target) return {0, 0, 0};
    auto* canvas = target->gameObject()->GetComponentInParent<Platform::UI::Canvas>(true);
    if (!canvas) return {0, 0, 0};
    auto* rootRect = dynamic_cast<const RectTransform*>(canvas->transform()->root());
    if (!rootRect) rootRect = dynamic_cast<const RectTransform*>(canvas->transform());
    if (!rootRect) return {0, 0, 0};
    const auto r = rootRect->rect();
    const auto t = target->rect();
    const float w = r.width * 0.5f + t.width * target->pivot().x;
    const float hgt = r.height * 0.5f + t.height * target->pivot().y;
    switch (a.Move.Direction) {
        case Direction::Left:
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
            return a.Move.CustomPosition;
    }
    return {0, 0, 0};
}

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
    return Direction::Left;
}

}  // namespace Dask::UI
