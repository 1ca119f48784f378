/*
 * Turns linear progress into eased progress. Stored codes pass through EaseFromCode to become an
 * Ease, and Evaluate then picks the formula for it, calling the bounce, elastic and flash helpers
 * where one expression is not enough. The curves are functions of their arguments alone; the one
 * piece of state is a per-thread memory of the last elastic shift, which saves work but does not
 * change results.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/Log.h"

namespace Platform::Tweening {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2.0f * kPi;

// Four parabolic arcs that each peak at 1. Since 7.5625 is 2.75 squared, the first reaches 1 at t
// = 1/2.75; the later ones are centred on their low points, 0.75, 0.9375 and 0.984375, and meet at
// 1. For t = 0.5 the second arc gives 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Phase shift of an elastic curve: amplitudes below 1 cannot reach the end value, so they are lifted.
// Tweens keep their amplitude and period, so the last shift worked out is nearly always the one
// asked for again.
float ElasticShift(float& amplitude, float period) {
    // The caller's amplitude is changed too, because its formula must use the same value as the
    // shift. For amplitude 1 the arcsine is a quarter turn, hence a quarter of the period.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    struct Last {
        float amplitude = 0, period = 0, shift = 0;
    };
    // One per thread, so no lock is needed. The initial zeros never count as a hit, as the
    // amplitude is at least 1 here.
    thread_local Last last;
    // Amplitude 2 with period 0.3 gives asin(0.5), a twelfth of a turn, and so a shift of 0.025.
    if (amplitude != last.amplitude || period != last.period)
        last = {amplitude, period, period / kTwoPi * std::asin(1.0f / amplitude)};
    return last.shift;
}

// Our flash curve: the value runs 0 -> 1 -> 0 ... and ends on 1, in 2n - 1 straight strokes for
// n = floor(overshoot) flashes (at least one; the default overshoot gives one stroke, i.e. linear).
float FlashCurve(float t, float overshoot) {
    const int flashes = std::max(1, static_cast<int>(std::floor(overshoot)));
    // An odd number of strokes makes the last one a rising stroke, which is why the curve ends on
    // 1.
    const int strokes = 2 * flashes - 1;
    if (t >= 1.0f) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    const float pos = t * static_cast<float>(strokes);
    const int stroke = static_cast<int>(pos);
    const float local = pos - static_cast<float>(stroke);
    // Even strokes rise and odd ones fall. With overshoot 2 there are 3 strokes, so t = 0.4 gives
    // pos 1.2, stroke 1, local 0.2 and the value 0.8.
    return (stroke % 2 == 0) ? local : 1.0f - local;
}

}  // namespace

Ease EaseFromCode(int code) {
    // InOutFlash has to stay the highest enumerator; a code added after it would be refused here.
    if (code < 0 || code > static_cast<int>(Ease::InOutFlash)) {
        Debug::LogWarning("[Tween] unknown ease code " + std::to_string(code) + ", using the default ease");
        return Ease::Unset;
    }
    return static_cast<Ease>(code);
}

float Evaluate(Ease ease, float t, float overshoot, float period, Ease fallback) {
    switch (ease) {
        case Ease::Unset:
            // Recurses once at most, because the ease passed on is never Unset.
            return Evaluate(fallback == Ease::Unset ? Ease::OutQuad : fallback, t, overshoot, period,
                            Ease::OutQuad);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2.0f);
        case Ease::InOutQuad: {
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u;
            // The second half runs the mirrored curve: t = 0.75 gives v = 0.5 and the result
            // 0.875.
            const float v = u - 1.0f;
            return -0.5f * (v * (v - 2.0f) - 1.0f);
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u;
            // Moves the second half to -1..0, where the power curve flattens out towards the end.
            // For t = 0.75, u becomes -0.5 and the result is 0.9375. The quartic, quintic and
            // circular curves use the same step.
            u -= 2.0f;
            return 0.5f * (u * u * u + 2.0f);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return -(u * u * u * u - 1.0f);
        }
        case Ease::InOutQuart: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u;
            u -= 2.0f;
            return -0.5f * (u * u * u * u - 2.0f);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return u * u * u * u * u + 1.0f;
        }
        case Ease::InOutQuint: {
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * u * u * u * u * u;
            u -= 2.0f;
            return 0.5f * (u * u * u * u * u + 2.0f);
        }
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the start is pinned to 0;
            // OutExpo and InOutExpo pin their ends for the same reason.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            const float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (u - 1.0f));
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f)));
        }
        case Ease::InCirc:
            // The max keeps a t slightly above 1 from producing the root of a negative number,
            // which would be NaN.
            return -(std::sqrt(std::max(0.0f, 1.0f - t * t)) - 1.0f);
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(std::max(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            float u = t * 2.0f;
            if (u < 1.0f) return -0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) - 1.0f);
            u -= 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
        }
        case Ease::InElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            const float p = period > 0.0f ? period : 0.3f;
            // A local copy, since ElasticShift may raise it to 1.
            float a = overshoot;
            const float s = ElasticShift(a, p);
            const float u = t - 1.0f;
            return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            const float p = period > 0.0f ? period : 0.3f;
            float a = overshoot;
            const float s = ElasticShift(a, p);
            // The shift makes the sine term equal -1 / a at t = 0, so the swing starts exactly at
            // 0; an amplitude below 1 has no such angle.
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            const float p = period > 0.0f ? period : 0.45f;
            float a = overshoot;
            const float s = ElasticShift(a, p);
            // u runs from -1 to 1, and both halves give 0.5 where they meet at u = 0.
            const float u = t * 2.0f - 1.0f;
            if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
            return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
        }
        case Ease::InBack: {
            const float s = overshoot;
            // Negative while t is below s / (s + 1), so the value first pulls back: the default
            // overshoot gives about -0.088 at t = 0.5. With s = 0 this is a plain cubic.
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            const float s = overshoot;
            const float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1.0f - OutBounce(1.0f - t * 2.0f)) * 0.5f;
            return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
        case Ease::Flash:
            return FlashCurve(t, overshoot);
        case Ease::InFlash:
            // Bends time, not the value: squaring t makes the early strokes slower and the late
            // ones faster. OutFlash does the reverse.
            return FlashCurve(t * t, overshoot);
        case Ease::OutFlash: {
            const float u = 1.0f - t;
            return FlashCurve(1.0f - u * u, overshoot);
        }
        case Ease::InOutFlash:
            return FlashCurve(Evaluate(Ease::InOutQuad, t), overshoot);
    }
    // Reached only by a value cast from outside the enum, which then acts as linear.
    return t;
}

}  // namespace Platform::Tweening
