/*
 * Holds the authored settings of one UI animation as four independent parts (position, rotation,
 * scale, alpha), each with its own switch, delay, duration and easing. UIAnimation groups the
 * parts and carries the type that UIAnimator acts on. A show or hide runs between From and To,
 * where one end may be replaced by the resting value. A loop swings around or between values,
 * while a state change or a punch works from By.
 */
#pragma once
// The description of one framework animation (a popup sliding in, a button punching): a record per
// animated property, played by UIAnimator. Authored on the templates; only the defaults live here.
#include <string>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Dask::UI {

// UIAnimator builds each tween's id from this type and an AnimationAction, so a show and a loop on
// the same element can be stopped apart.
enum class AnimationType : int { Undefined = 0, Show = 1, Hide = 2, Loop = 3, Punch = 4, State = 5 };
enum class AnimationAction : int { Move = 0, Rotate = 1, Scale = 2, Fade = 3 };
// The place a show comes from or a hide goes to. UIAnimator works out a point from the canvas and
// element sizes, except for CustomPosition, which takes TweenMove::CustomPosition as written.
enum class Direction : int {
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
    TopLeft = 4,
    TopCenter = 5,
    TopRight = 6,
    MiddleLeft = 7,
    MiddleCenter = 8,
    MiddleRight = 9,
    BottomLeft = 10,
    BottomCenter = 11,
    BottomRight = 12,
    CustomPosition = 13
};
// The numbers differ from AnimationType, where Punch is 4 and State is 5, so a cast between the
// two enums does not translate.
enum class ButtonAnimationType : int { Punch = 0, State = 1 };
// How a rotation reaches its end: Fast takes the short way round (at most 180 degrees per axis);
// the others turn through the whole difference of the Euler angles, beyond 360 degrees if asked.
enum class RotateMode : int { Fast = 0, FastBeyond360 = 1, WorldAxisAdd = 2, LocalAxisAdd = 3 };

const char* AnimationTypeName(AnimationType type);
const char* AnimationActionName(AnimationAction action);

struct TweenMove {
    Dask::UI::AnimationType AnimationType = Dask::UI::AnimationType::Undefined;
    bool Enabled = false;
    // When set, From and To are used as written. Otherwise one end is the resting position and the
    // other is worked out from Direction.
    bool UseCustomFromAndTo = false;
    Platform::Vector3 From{0, 0, 0};
    Platform::Vector3 To{0, 0, 0};
    // An offset from the resting position: a loop swings from rest - By to rest + By, a state
    // change adds it once, and a punch takes it as its push.
    Platform::Vector3 By{0, 0, 0};
    int Vibrato = 5;
    float Elasticity = 1;
    int NumberOfLoops = -1;  // -1: endless
    Platform::Tweening::LoopType LoopType = Platform::Tweening::LoopType::Yoyo;
    Dask::UI::Direction Direction = Dask::UI::Direction::Left;
    Platform::Vector3 CustomPosition{0, 0, 0};
    Platform::Tweening::Ease Ease = Platform::Tweening::Ease::Linear;
    // Zero or less selects the tween library's default overshoot.
    float OverShot = 0;
    float StartDelay = 0;
    float Duration = 1;

    TweenMove() = default;
    explicit TweenMove(Dask::UI::AnimationType type) { Reset(type); }
    // The assignment binds tighter than the comma, so the defaults go in first and the type is set
    // last; the other way round it would be wiped.
    void Reset(Dask::UI::AnimationType type) { *this = TweenMove{}, AnimationType = type; }
    // One pass only: a delay of 0.2 and a duration of 0.5 give 0.7, whatever NumberOfLoops says.
    float TotalDuration() const { return StartDelay + Duration; }
    void VisitFields(Platform::FieldVisitor& v);
};

struct TweenRotate {
    Dask::UI::AnimationType AnimationType = Dask::UI::AnimationType::Undefined;
    bool Enabled = false;
    Platform::Vector3 From{0, 0, 0};
    Platform::Vector3 To{0, 0, 0};
    Platform::Vector3 By{0, 0, 0};
    // Weaker than in TweenMove: a show starts at From and a hide ends at To either way, and this
    // decides whether the other end is authored or the resting value. Scale and fade follow the
    // same rule.
    bool UseCustomFromAndTo = false;
    int Vibrato = 10;
    float Elasticity = 1;
    int NumberOfLoops = -1;  // -1: endless
    Platform::Tweening::LoopType LoopType = Platform::Tweening::LoopType::Yoyo;
    Dask::UI::RotateMode RotateMode = Dask::UI::RotateMode::FastBeyond360;
    Platform::Tweening::Ease Ease = Platform::Tweening::Ease::Linear;
    float StartDelay = 0;
    float Duration = 1;

    TweenRotate() = default;
    explicit TweenRotate(Dask::UI::AnimationType type) { Reset(type); }
    void Reset(Dask::UI::AnimationType type) { *this = TweenRotate{}, AnimationType = type; }
    float TotalDuration() const { return StartDelay + Duration; }
    void VisitFields(Platform::FieldVisitor& v);
};

struct TweenScale {
    Dask::UI::AnimationType AnimationType = Dask::UI::AnimationType::Undefined;
    bool Enabled = false;
    // From and To are also the two ends of a scale loop, which does not use By.
    Platform::Vector3 From{0.7f, 0.7f, 1};
    Platform::Vector3 To{1.2f, 1.2f, 1};
    Platform::Vector3 By{0.2f, 0.2f, 1};
    bool UseCustomFromAndTo = false;
    int Vibrato = 5;
    float Elasticity = 1;
    int NumberOfLoops = -1;  // -1: endless
    Platform::Tweening::LoopType LoopType = Platform::Tweening::LoopType::Yoyo;
    Platform::Tweening::Ease Ease = Platform::Tweening::Ease::Linear;
    float OverShot = 0;
    float StartDelay = 0;
    float Duration = 1;

    TweenScale() = default;
    explicit TweenScale(Dask::UI::AnimationType type) { Reset(type); }
    void Reset(Dask::UI::AnimationType type) { *this = TweenScale{}, AnimationType = type; }
    float TotalDuration() const { return StartDelay + Duration; }
    void VisitFields(Platform::FieldVisitor& v);
};

struct TweenFade {
    Dask::UI::AnimationType AnimationType = Dask::UI::AnimationType::Undefined;
    bool Enabled = false;
    float From = 0;
    float To = 0;
    // Added to the starting alpha by a state change, with the sum clamped: 0.8 + 0.5 gives 1.
    float By = 0.5f;
    bool UseCustomFromAndTo = false;
    int NumberOfLoops = -1;  // -1: endless
    Platform::Tweening::LoopType LoopType = Platform::Tweening::LoopType::Yoyo;
    Platform::Tweening::Ease Ease = Platform::Tweening::Ease::Linear;
    float StartDelay = 0;
    float Duration = 1;

    TweenFade() = default;
    explicit TweenFade(Dask::UI::AnimationType type) { Reset(type); }
    void Reset(Dask::UI::AnimationType type) { *this = TweenFade{}, AnimationType = type; }
    float TotalDuration() const { return StartDelay + Duration; }
    void VisitFields(Platform::FieldVisitor& v);
};

class UIAnimation {
public:
    TweenMove Move;
    TweenRotate Rotate;
    TweenScale Scale;
    TweenFade Fade;
    // UIAnimator reads this type and not the ones inside the parts. Its loop, state and punch
    // calls do nothing when it does not match.
    Dask::UI::AnimationType AnimationType = Dask::UI::AnimationType::Undefined;

    UIAnimation() = default;
    explicit UIAnimation(Dask::UI::AnimationType type) { Reset(type); }
    void Reset(Dask::UI::AnimationType type);
    UIAnimation Copy() const { return *this; }
    // One enabled part is enough, so a true result does not tell that a particular part will play.
    bool Enabled() const { return Move.Enabled || Rotate.Enabled || Scale.Enabled || Fade.Enabled; }
    // The earliest start among the enabled parts; 0 when none is enabled.
    float StartDelay() const;
    // How long callers wait for a show or hide to finish: the latest end of an enabled part.
    float TotalDuration() const;
    void VisitFields(Platform::FieldVisitor& v);
};

}  // namespace Dask::UI
