#pragma once
// Plays UIAnimation records on a UI rectangle through the tweening library. Every tween carries
// the id "<instance>-<kind>-<property>", so a later show or hide can stop the running one by it.
// All framework animations run on real time: a paused game (time scale 0) still opens popups.
#include <functional>
#include <string>

#include "kit/ui/UIAnimation.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace Dask::UI {

class UIAnimator {
public:
    using Callback = std::function<void()>;
    using TweenPtr = Platform::Tweening::TweenPtr;

    static std::string GetTweenId(const Platform::UI::RectTransform* target, AnimationType type,
                                  AnimationAction action);
    // Kills the tweens of one kind on the target, completing them when asked.
    static void StopAnimations(const Platform::UI::RectTransform* target, AnimationType type, bool complete);
    // Puts every tween of the target's animations of that type back to its start, paused;
    // includeDelay also rewinds the start delay.
    static void ResetAnimations(const Platform::UI::RectTransform* target, AnimationType type,
                                bool includeDelay);
    static void ResetCanvasGroup(Platform::UI::RectTransform* target, bool interactable, bool blocksRaycasts);

    // Show/hide family: from startValue to endValue; instantAction sets the end value at once (even for a
    // disabled part) and calls both callbacks before returning.
    static void Move(Platform::UI::RectTransform* target, const UIAnimation& a, Platform::Vector3 startValue,
                     Platform::Vector3 endValue, bool instantAction, Callback onStart = {},
                     Callback onComplete = {});
    static void Rotate(Platform::UI::RectTransform* target, const UIAnimation& a,
                       Platform::Vector3 startValue, Platform::Vector3 endValue, bool instantAction,
                       Callback onStart = {}, Callback onComplete = {});
    static void Scale(Platform::UI::RectTransform* target, const UIAnimation& a, Platform::Vector3 startValue,
                      Platform::Vector3 endValue, bool instantAction, Callback onStart = {},
                      Callback onComplete = {});
    static void Fade(Platform::UI::RectTransform* target, const UIAnimation& a, float startValue,
                     float endValue, bool instantAction, Callback onStart = {}, Callback onComplete = {});

    // Punch family: swings away from startValue by the part's By, then settles back to it in 0.05 s;
    // onComplete runs after the settle. Nothing unless the part is enabled and the record is a Punch.
    static void MovePunch(Platform::UI::RectTransform* target, const UIAnimation& a,
                          Platform::Vector3 startValue, Callback onStart = {}, Callback onComplete = {});
    static void RotatePunch(Platform::UI::RectTransform* target, const UIAnimation& a,
                            Platform::Vector3 startValue, Callback onStart = {}, Callback onComplete = {});
    // Writes 0 into the record's Scale.By.z: a punch never shakes the depth scale.
    static void ScalePunch(Platform::UI::RectTransform* target, UIAnimation& a, Platform::Vector3 startValue,
                           Callback onStart = {}, Callback onComplete = {});

    // Loop family: the part travels from where it is to A in half a period (after its delay), then
    // swings between A and B for NumberOfLoops loops of LoopType (-1: for ever). Move and Rotate
    // swing around startValue by By; Scale and Fade between From and To. Completion, and a stop
    // before it, call onComplete once. Nothing unless the part is enabled and the record is a Loop.
    static void MoveLoop(Platform::UI::RectTransform* target, const UIAnimation& a,
                         Platform::Vector3 startValue, Callback onStart = {}, Callback onComplete = {});
    static void RotateLoop(Platform::UI::RectTransform* target, const UIAnimation& a,
                           Platform::Vector3 startValue, Callback onStart = {}, Callback onComplete = {});
    // Writes 1 into the record's Scale.From.z and Scale.To.z.
    static void ScaleLoop(Platform::UI::RectTransform* target, UIAnimation& a, Callback onStart = {},
                          Callback onComplete = {});
    // Clamps the record's Fade.From and Fade.To to [0, 1]; adds the group alpha when missing.
    static void FadeLoop(Platform::UI::RectTransform* target, UIAnimation& a, Callback onStart = {},
                         Callback onComplete = {});

    // State family: from where the part is now to startValue plus the part's By, and it stays there
    // (a pressed or highlighted look); only another animation or a reset brings it back. Nothing
    // unless the part is enabled and the record is a State animation.
    static void MoveState(Platform::UI::RectTransform* target, const UIAnimation& a,
                          Platform::Vector3 startValue, Callback onStart = {}, Callback onComplete = {});
    static void RotateState(Platform::UI::RectTransform* target, const UIAnimation& a,
                            Platform::Vector3 startValue, Callback onStart = {}, Callback onComplete = {});
    // Writes 0 into the record's Scale.By.z: a state never changes the depth scale.
    static void ScaleState(Platform::UI::RectTransform* target, UIAnimation& a, Platform::Vector3 startValue,
                           Callback onStart = {}, Callback onComplete = {});
    // The group alpha (added when missing) to startValue + By, kept within [0, 1].
    static void FadeState(Platform::UI::RectTransform* target, const UIAnimation& a, float startValue,
                          Callback onStart = {}, Callback onComplete = {});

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

    // The per-property builders behind the families. Each makes one tween on real time with the
    // part's duration, delay, ease and loops, stopping by itself when the target is destroyed; the
    // family tags it with its id and hangs the callbacks on it. The fade builders need the group
    // alpha to be there already (the families add it).
    static TweenPtr MoveTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                              Platform::Vector3 endValue);
    static TweenPtr RotateTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                                Platform::Vector3 startValue, Platform::Vector3 endValue);
    static TweenPtr ScaleTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                               Platform::Vector3 endValue);
    static TweenPtr FadeTween(Platform::UI::RectTransform* target, const UIAnimation& a, float endValue);

    // The two ends a move or rotation loop swings between: startValue - By and startValue + By.
    static Platform::Vector2 MoveLoopPositionA(const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector2 MoveLoopPositionB(const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector3 RotateLoopRotationA(const UIAnimation& a, Platform::Vector3 startValue);
    static Platform::Vector3 RotateLoopRotationB(const UIAnimation& a, Platform::Vector3 startValue);
    // The swing itself (to B, or to To for scale and fade), looping, created paused.
    static TweenPtr MoveLoopTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                                  Platform::Vector3 startValue);
    static TweenPtr RotateLoopTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                                    Platform::Vector3 startValue);
    static TweenPtr ScaleLoopTween(Platform::UI::RectTransform* target, const UIAnimation& a);
    static TweenPtr FadeLoopTween(Platform::UI::RectTransform* target, const UIAnimation& a);

    static TweenPtr MovePunchTween(Platform::UI::RectTransform* target, const UIAnimation& a);
    static TweenPtr RotatePunchTween(Platform::UI::RectTransform* target, const UIAnimation& a);
    static TweenPtr ScalePunchTween(Platform::UI::RectTransform* target, const UIAnimation& a);

    static TweenPtr MoveStateTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                                   Platform::Vector3 startValue);
    static TweenPtr RotateStateTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                                     Platform::Vector3 startValue);
    static TweenPtr ScaleStateTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                                    Platform::Vector3 startValue);
    static TweenPtr FadeStateTween(Platform::UI::RectTransform* target, const UIAnimation& a,
                                   float startValue);
};

}  // namespace Dask::UI
