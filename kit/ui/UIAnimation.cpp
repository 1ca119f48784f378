/*
 * Describes an animation as four parts, move, rotate, scale and fade, which can be switched on
 * separately. The container passes its kind down to the parts and works out the timing of the
 * whole from those that are enabled. The VisitFields methods expose the settings of each part to a
 * field visitor; nothing here plays a tween.
 */
#include "kit/ui/UIAnimation.h"

#include <algorithm>

namespace Dask::UI {

const char* AnimationTypeName(AnimationType type) {
    switch (type) {
        case AnimationType::Show:
            return "Show";
        case AnimationType::Hide:
            return "Hide";
        case AnimationType::Loop:
            return "Loop";
        case AnimationType::Punch:
            return "Punch";
        case AnimationType::State:
            return "State";
        // Also catches values outside the enumeration.
        default:
            return "Undefined";
    }
}

const char* AnimationActionName(AnimationAction action) {
    switch (action) {
        case AnimationAction::Move:
            return "Move";
        case AnimationAction::Rotate:
            return "Rotate";
        case AnimationAction::Scale:
            return "Scale";
        // Fade has no case of its own, so any value other than the three above is reported as
        // "Fade" too.
        default:
            return "Fade";
    }
}

void TweenMove::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Enabled", Enabled).Field("UseCustomFromAndTo", UseCustomFromAndTo).Field("From", From);
    v.Field("To", To).Field("By", By).Field("Vibrato", Vibrato).Field("Elasticity", Elasticity);
    v.Field("NumberOfLoops", NumberOfLoops).Field("LoopType", LoopType);
    v.Field("Direction", Direction).Field("CustomPosition", CustomPosition).Field("Ease", Ease);
    v.Field("OverShot", OverShot).Field("StartDelay", StartDelay).Field("Duration", Duration);
}

// Unlike move and scale, a rotation exposes no OverShot.
void TweenRotate::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Enabled", Enabled).Field("From", From).Field("To", To).Field("By", By);
    v.Field("UseCustomFromAndTo", UseCustomFromAndTo)
        .Field("Vibrato", Vibrato)
        .Field("Elasticity", Elasticity);
    v.Field("NumberOfLoops", NumberOfLoops).Field("LoopType", LoopType).Field("RotateMode", RotateMode);
    v.Field("Ease", Ease).Field("StartDelay", StartDelay).Field("Duration", Duration);
}

void TweenScale::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Enabled", Enabled).Field("From", From).Field("To", To).Field("By", By);
    v.Field("UseCustomFromAndTo", UseCustomFromAndTo)
        .Field("Vibrato", Vibrato)
        .Field("Elasticity", Elasticity);
    v.Field("NumberOfLoops", NumberOfLoops).Field("LoopType", LoopType);
    v.Field("Ease", Ease)
        .Field("OverShot", OverShot)
        .Field("StartDelay", StartDelay)
        .Field("Duration", Duration);
}

// A fade exposes neither Vibrato nor Elasticity, nor an OverShot.
void TweenFade::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Enabled", Enabled).Field("From", From).Field("To", To).Field("By", By);
    v.Field("UseCustomFromAndTo", UseCustomFromAndTo)
        .Field("NumberOfLoops", NumberOfLoops)
        .Field("LoopType", LoopType);
    v.Field("Ease", Ease).Field("StartDelay", StartDelay);
    v.Field("Duration", Duration);
}

// The parameter's type is written in full because the member AnimationType hides the enumeration's
// name inside the class.
void UIAnimation::Reset(Dask::UI::AnimationType type) {
    AnimationType = type;
    Move.Reset(type);
    Rotate.Reset(type);
    Scale.Reset(type);
    Fade.Reset(type);
}

// The earliest start among the enabled parts: with a move delayed by 0.2 and a fade by 0.5 the
// result is 0.2.
float UIAnimation::StartDelay() const {
    // With no part enabled the search below would return its starting value of 10000 instead of 0.
    if (!Enabled()) return 0;
    float d = 10000;
    if (Move.Enabled) d = std::min(d, Move.StartDelay);
    if (Rotate.Enabled) d = std::min(d, Rotate.StartDelay);
    if (Scale.Enabled) d = std::min(d, Scale.StartDelay);
    if (Fade.Enabled) d = std::min(d, Fade.StartDelay);
    return d;
}

float UIAnimation::TotalDuration() const {
    float d = 0;
    if (Move.Enabled) d = std::max(d, Move.TotalDuration());
    if (Rotate.Enabled) d = std::max(d, Rotate.TotalDuration());
    if (Scale.Enabled) d = std::max(d, Scale.TotalDuration());
    if (Fade.Enabled) d = std::max(d, Fade.TotalDuration());
    return d;
}

// The parts do not visit their own AnimationType, so the container's value is copied to them here.
// It must be right before this call, since it is not visited either.
void UIAnimation::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Move", Move).Field("Rotate", Rotate).Field("Scale", Scale).Field("Fade", Fade);
    // The kind of a template's animation is fixed by where it sits (show or hide behaviour).
    Move.AnimationType = Rotate.AnimationType = Scale.AnimationType = Fade.AnimationType = AnimationType;
}

}  // namespace Dask::UI
