#pragma once
// Plays UIAnimation records on a UI rectangle through the tweening library. Every tween carries
// the id "<instance>-<kind>-<property>", so a later show or hide can stop the running one by it.
// All framework animations run on real time: a paused game (time scale 0) still opens popups.
#include <functional>
#include <string>

#include "kit/ui/UIAnimation.h"
#include "platform/engine/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Dask::UI {

class UIAnimator {
public:
    using Callback = std::function<void()>;

    static std::string GetTweenId(const Platform::UI::RectTransform* target, AnimationType type,
                                  AnimationAction action);
    // Kills the tweens of one kind on the target, completing them when asked.
    static void StopAnimations(const Platform::UI::RectTransform* target, AnimationType type, bool complete);
    static void ResetCanvasGroup(Platform::UI::RectTransform* target, bool interactable, bool blocksRaycasts);

    // Show/hide family: from startValue to endValue; instant sets the end value at once (even for a
    // disabled part) and calls both callbacks before returning.
    static void Move(Platform::UI::RectTransform* target, const UIAnimation& a, Platform::Vector3 startValue,
                     Platform::Vector3 endValue, bool instant, Callback onStart = {},
                     Callback onComplete = {});
    static void Rotate(Platform::UI::RectTransform* target, const UIAnimation& a,
                       Platform::Vector3 startValue, Platform::Vector3 endValue, bool instant,
                       Callback onStart = {}, Callback onComplete = {});
    static void Scale(Platform::UI::RectTransform* target, const UIAnimation& a, Platform::Vector3 startValue,
                      Platform::Vector3 endValue, bool instant, Callback onStart = {},
                      Callback onComplete = {});
    static void Fade(Platform::UI::RectTransform* target, const UIAnimation& a, float startValue,
                     float endValue, bool instant, Callback onStart = {}, Callback onComplete = {});

    // Punch family: swings away from startValue by the part's By and settles back.
    static void MovePunch(Platform::UI::RectTransform* target, const UIAnimation& a,
                          Platform::Vector3 startValue);
    static void RotatePunch(Platform::UI::RectTransform* target, const UIAnimation& a,
                            Platform::Vector3 startValue);
    static void ScalePunch(Platform::UI::RectTransform* target, const UIAnimation& a,
                           Platform::Vector3 startValue);

    // Value functions: where a show or hide part starts and ends, around a resting value.
    static Platform::Vector3 GetAnimationMoveFrom(const Platform::UI::RectTransform* target,
                                                  const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector3 GetAnimationMoveTo(const Platform::UI::RectTransform* target,
                                                const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector3 GetAnimationRotateFrom(const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector3 GetAnimationRotateTo(const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector3 GetAnimationScaleFrom(const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector3 GetAnimationScaleTo(const UIAnimation& a, Platform::Vector3 startValue);
    static float GetAnimationFadeFrom(const UIAnimation& a, float startValue);
    static float GetAnimationFadeTo(const UIAnimation& a, float startValue);
    // The off-screen point an element enters from or leaves to, by the move part's direction.
    static Platform::Vector3 GetToPositionByDirection(const Platform::UI::RectTransform* target,
                                                      const UIAnimation& a, Platform::Vector3 startValue);
    static Direction ReverseDirection(Direction d);
};

}  // namespace Dask::UI
