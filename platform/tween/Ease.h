#pragma once
// Easing curves by the numeric codes the game's data stores (animation records, templates).
#include <functional>

namespace Platform::Tweening {

enum class Ease : int {
    Unset = 0,  // the manager's default ease
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// A stored code outside 0..35 logs a warning and reads as Unset.
Ease EaseFromCode(int code);

// Eased progress for t in [0, 1]. `overshoot` is the Back overshoot, the Elastic amplitude and the
// Flash count; `period` is the Elastic period (0 = the curve's usual one). Unset evaluates as
// `fallback` (Unset there means OutQuad).
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f,
               Ease fallback = Ease::OutQuad);

using EaseFunction = std::function<float(float)>;

}  // namespace Platform::Tweening
