/*
 * Compares the easing curves with values worked out from their formulas, then checks the ends of
 * every curve and the conversion from integer codes. Evaluate is called directly with an ease, a
 * time from 0 to 1 and optional shape parameters, so no tween or manager takes part.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace Platform::Tweening;

namespace {

// The overshoot comes last and has a default, so most rows can leave it out. The flash rows use
// the same field for their number of flashes.
struct EasePoint {
    Ease ease;
    float t;
    float expected;
    float overshoot = kDefaultOvershoot;
};

}  // namespace

TEST(TweenEase, CurvesAtFixedPoints) {
    // Two rows worked out: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutQuint at 0.25 is
    // 16 * 0.25^5 = 0.015625. With three flashes each of the five strokes lasts 0.2, so 0.3 is
    // half way down the second stroke (0.5) and 0.4 is its end (0).
    const EasePoint points[] = {
        {Ease::Unset, 0.5f, 0.75f},  // the default is out-quad
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, 0.5f * (1.0f - std::sqrt(0.75f))},
        {Ease::InElastic, 0.5f, -0.015625f, 1.0f},
        {Ease::OutElastic, 0.5f, 1.015625f, 1.0f},
        {Ease::InOutElastic, 0.5f, 0.5f, 1.0f},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBack, 0.5f, 0.96875f, 0.75f},  // the HUD slide's overshoot
        {Ease::InOutBack, 0.25f, 0.5f * 0.25f * ((1.70158f * 1.525f + 1.0f) * 0.5f - 1.70158f * 1.525f)},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::Flash, 0.3f, 0.3f},        // one flash: straight
        {Ease::Flash, 0.1f, 0.5f, 3.0f},  // three flashes: five strokes up, down, up, down, up
        {Ease::Flash, 0.3f, 0.5f, 3.0f},
        {Ease::Flash, 0.4f, 0.0f, 3.0f},
        {Ease::InFlash, 0.5f, 0.25f},
        {Ease::OutFlash, 0.5f, 0.75f},
        {Ease::InOutFlash, 0.25f, 0.125f},
    };
    for (const EasePoint& p : points) {
        // The tolerance covers float rounding and the shortened constants in the table.
        EXPECT_NEAR(Evaluate(p.ease, p.t, p.overshoot), p.expected, 1e-4f)
            << "ease " << static_cast<int>(p.ease) << " at " << p.t << " overshoot " << p.overshoot;
    }
}

TEST(TweenEase, EveryCodeStartsAtZeroAndEndsAtOne) {
    // Back and elastic curves leave the range 0 to 1 on the way, but their ends must still be met,
    // or a tween would jump at its start or stop short of its target.
    for (int code = 0; code <= 35; ++code) {
        const Ease e = EaseFromCode(code);
        // The enum's numeric values are the codes themselves, so reordering its members would
        // break this.
        EXPECT_EQ(static_cast<int>(e), code);
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-5f) << code;
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-5f) << code;
    }
}

TEST(TweenEase, ElasticPeriodAndUnknownCodes) {
    // A longer period swings slower: at 0.5 the default and a 0.6 period differ.
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.0f), Evaluate(Ease::OutElastic, 0.5f, 1.0f, 0.6f));
    // Codes just outside both ends of the range fall back to Unset, which still evaluates as a
    // usable curve.
    EXPECT_EQ(EaseFromCode(-1), Ease::Unset);
    EXPECT_EQ(EaseFromCode(36), Ease::Unset);
}
