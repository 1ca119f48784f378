/*
 * Computes easing curves in closed form, mapping progress k from 0 to 1 onto a value that runs
 * from about 0 to 1. In curves start slowly, Out curves end slowly, and InOut joins both at half
 * scale: most double k, use the In shape below 1 and then shift k for the mirrored half. The
 * functions keep no state and do not clamp k.
 */
#include "kit/utils/Easing.h"

#include <cmath>

namespace Game::Utils {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float Easing::Quadratic::In(float k) {
    return k * k;
}
float Easing::Quadratic::Out(float k) {
    return k * (2 - k);
}
float Easing::Quadratic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k;
    --k;
    // Mirrors the first half: 0.25 gives 0.125 and 0.75 gives 0.875.
    return -0.5f * (k * (k - 2) - 1);
}
// A quadratic Bezier with end values 0 and 1 and control value c; c = 0.5 reduces to k itself.
float Easing::Quadratic::Bezier(float k, float c) {
    return c * 2 * k * (1 - k) + k * k;
}

float Easing::Cubic::In(float k) {
    return k * k * k;
}
float Easing::Cubic::Out(float k) {
    --k;
    return 1 + k * k * k;
}
float Easing::Cubic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k * k;
    k -= 2;
    return 0.5f * (k * k * k + 2);
}

float Easing::Quartic::In(float k) {
    return k * k * k * k;
}
float Easing::Quartic::Out(float k) {
    --k;
    // The shifted k is negative and an even power loses its sign, hence the minus where Cubic and
    // Quintic add.
    return 1 - k * k * k * k;
}
float Easing::Quartic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k * k * k;
    k -= 2;
    return -0.5f * (k * k * k * k - 2);
}

float Easing::Quintic::In(float k) {
    return k * k * k * k * k;
}
float Easing::Quintic::Out(float k) {
    --k;
    return 1 + k * k * k * k * k;
}
float Easing::Quintic::InOut(float k) {
    if ((k *= 2) < 1) return 0.5f * k * k * k * k * k;
    k -= 2;
    return 0.5f * (k * k * k * k * k + 2);
}

float Easing::Sinusoidal::In(float k) {
    return 1 - std::cos(k * kPi / 2);
}
float Easing::Sinusoidal::Out(float k) {
    return std::sin(k * kPi / 2);
}
float Easing::Sinusoidal::InOut(float k) {
    return 0.5f * (1 - std::cos(kPi * k));
}

float Easing::Exponential::In(float k) {
    // The power alone would give 2^-10, about 0.001, at k = 0, so the start is pinned to 0.
    return k == 0 ? 0 : std::pow(2.0f, 10 * (k - 1));
}
float Easing::Exponential::Out(float k) {
    return k == 1 ? 1 : 1 - std::pow(2.0f, -10 * k);
}
float Easing::Exponential::InOut(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    if ((k *= 2) < 1) return 0.5f * std::pow(2.0f, 10 * (k - 1));
    return 0.5f * (-std::pow(2.0f, -10 * (k - 1)) + 2);
}

float Easing::Circular::In(float k) {
    // Needs k within -1 to 1; beyond that the root is of a negative number and the result is NaN.
    return 1 - std::sqrt(1 - k * k);
}
float Easing::Circular::Out(float k) {
    --k;
    return std::sqrt(1 - k * k);
}
float Easing::Circular::InOut(float k) {
    if ((k *= 2) < 1) return -0.5f * (std::sqrt(1 - k * k) - 1);
    k -= 2;
    return 0.5f * (std::sqrt(1 - k * k) + 1);
}

float Easing::Elastic::In(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    k -= 1;
    // Period 0.4 with a shift of 0.1, a quarter period, puts the sine at a peak where the wave
    // meets its end value.
    return -std::pow(2.0f, 10 * k) * std::sin((k - 0.1f) * (2 * kPi) / 0.4f);
}
float Easing::Elastic::Out(float k) {
    if (k == 0) return 0;
    if (k == 1) return 1;
    return std::pow(2.0f, -10 * k) * std::sin((k - 0.1f) * (2 * kPi) / 0.4f) + 1;
}
float Easing::Elastic::InOut(float k) {
    k *= 2;
    const bool firstHalf = k < 1;
    k -= 1;
    // Both halves give 0.5 at the middle, so the curve has no jump there.
    if (firstHalf) return -0.5f * std::pow(2.0f, 10 * k) * std::sin((k - 0.1f) * (2 * kPi) / 0.4f);
    return std::pow(2.0f, -10 * k) * std::sin((k - 0.1f) * (2 * kPi) / 0.4f) * 0.5f + 1;
}

float Easing::Back::In(float k) {
    const float s = 1.70158f;
    // Negative until k reaches s / (s + 1), about 0.63; this s makes the dip about 10 percent
    // deep.
    return k * k * ((s + 1) * k - s);
}
float Easing::Back::Out(float k) {
    const float s = 1.70158f;
    --k;
    return k * k * ((s + 1) * k + s) + 1;
}
float Easing::Back::InOut(float k) {
    // The larger s makes up for the halving below, so the overshoot stays near 10 percent.
    const float s = 1.70158f * 1.525f;
    if ((k *= 2) < 1) return 0.5f * (k * k * ((s + 1) * k - s));
    k -= 2;
    return 0.5f * (k * k * ((s + 1) * k + s) + 2);
}

float Easing::Bounce::In(float k) {
    return 1 - Out(1 - k);
}
float Easing::Bounce::Out(float k) {
    // Four parabolas of equal steepness that meet at 1. As 7.5625 is 2.75 squared, the first
    // reaches 1 at k = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375.
    if (k < 1 / 2.75f) return 7.5625f * k * k;
    if (k < 2 / 2.75f) {
        k -= 1.5f / 2.75f;
        return 7.5625f * k * k + 0.75f;
    }
    if (k < 2.5f / 2.75f) {
        k -= 2.25f / 2.75f;
        return 7.5625f * k * k + 0.9375f;
    }
    k -= 2.625f / 2.75f;
    return 7.5625f * k * k + 0.984375f;
}
float Easing::Bounce::InOut(float k) {
    if (k < 0.5f) return In(k * 2) * 0.5f;
    return Out(k * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace Game::Utils
