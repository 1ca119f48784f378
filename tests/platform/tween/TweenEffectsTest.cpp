/*
 * Tests the effect tweens (punch, shake and jump) and the typing of rich text. The effects move a
 * value away from a straight path and must still finish exactly on their start or end, so the
 * tests record each frame and check both the extremes and the last value. Typing relies on a
 * splitter that counts visible characters and returns matching prefixes, which the text tween then
 * passes to its setter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/RichTextTyping.h"
#include "platform/tween/TweenManager.h"

using namespace Platform::Tweening;

namespace {

// Get and Set capture the fixture itself, so the tweens read and write v directly.
struct EffectsTest : ::testing::Test {
    TweenManager tweens;
    Vec3 v{1, 1, 1};
    std::function<Vec3()> Get() {
        return [this] { return v; };
    }
    std::function<void(const Vec3&)> Set() {
        return [this](const Vec3& x) { v = x; };
    }
    // Runs to the end in small frames, recording each frame's value.
    std::vector<Vec3> Run(float seconds, float dt = 0.01f) {
        std::vector<Vec3> seen;
        // The bound adds one extra frame, because steps of 0.01 do not add up exactly and the
        // tween could otherwise stop just short of its end.
        for (float t = 0; t < seconds + dt; t += dt) {
            tweens.Update(dt, dt);
            seen.push_back(v);
        }
        return seen;
    }
};

}  // namespace

TEST_F(EffectsTest, PunchSwingsOutAndReturnsToItsStart) {
    tweens.Punch<Vec3>(Get(), Set(), Vec3{0.2f, 0.2f, 0}, 0.5f, 1, 1.0f)->SetEase(Ease::Linear);
    const auto seen = Run(0.5f);
    float peak = 0;
    for (const Vec3& s : seen) peak = std::max(peak, s.x);
    EXPECT_NEAR(peak, 1.2f, 1e-3f);  // one half-swing reaches the full punch
    // The comparison is exact: no remainder of the swing may be left in the value when the punch
    // ends.
    EXPECT_EQ(v, (Vec3{1, 1, 1}));
}

TEST_F(EffectsTest, PunchElasticityLimitsTheBackswing) {
    struct Case {
        float elasticity;
        bool goesBelowStart;
    };
    // With elasticity 0 the value only swings to the punched side; with 1 it also swings back past
    // its start.
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        TweenManager m;
        float x = 1;
        m.Punch<float>([&] { return x; }, [&](const float& n) { x = n; }, 0.5f, 1.0f, 6, c.elasticity)
            ->SetEase(Ease::Linear);
        float lowest = 1;
        // 110 frames cover 1.1 seconds, a little more than the tween's duration.
        for (int i = 0; i < 110; ++i) {
            m.Update(0.01f, 0.01f);
            lowest = std::min(lowest, x);
        }
        EXPECT_EQ(lowest < 1.0f - 1e-3f, c.goesBelowStart) << c.elasticity;
        EXPECT_FLOAT_EQ(x, 1.0f);
    }
}

TEST_F(EffectsTest, ShakeIsSeededBoundedAndEndsAtItsStart) {
    auto shakeOnce = [](uint32_t seed) {
        TweenManager m;
        // The seed is set before the shake is made, so equal seeds must give the same path frame
        // by frame.
        m.SetRandomSeed(seed);
        Vec2 p{5, 5};
        std::vector<Vec2> seen;
        m.Shake<Vec2>([&] { return p; }, [&](const Vec2& x) { p = x; }, 1.0f, Vec2{2, 1}, 10, 90)
            ->SetEase(Ease::Linear);
        for (int i = 0; i < 105; ++i) {
            m.Update(0.01f, 0.01f);
            seen.push_back(p);
        }
        return seen;
    };
    const auto first = shakeOnce(7);
    const auto again = shakeOnce(7);
    const auto other = shakeOnce(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    bool moved = false;
    for (const Vec2& p : first) {
        // The strength limits each axis separately: at most 2 away on x and 1 on y.
        EXPECT_LE(std::abs(p.x - 5), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(p.y - 5), 1.0f + 1e-4f);
        // Without this check, a shake that never moved would meet both limits.
        moved = moved || std::abs(p.x - 5) > 0.5f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(first.back(), (Vec2{5, 5}));
}

TEST_F(EffectsTest, JumpArcsOnYAndLandsOnTheEnd) {
    v = Vec3{0, 0, 0};
    auto t = tweens.Jump<Vec3>(Get(), Set(), Vec3{4, 2, 8}, 3.0f, 1, 1.0f);
    t->SetEase(Ease::Linear);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(v.x, 2.0f, 1e-5f);
    EXPECT_NEAR(v.y, 1.0f + 3.0f, 1e-5f);  // half way up the line plus the top of the arc
    EXPECT_NEAR(v.z, 4.0f, 1e-5f);
    // The total of 1.1 seconds passes the end, and the value must land on the target, not beyond
    // it.
    tweens.Update(0.6f, 0.6f);
    EXPECT_EQ(v, (Vec3{4, 2, 8}));

    // Two jumps: on the line between them, at the top of each.
    v = Vec3{0, 0, 0};
    // Start and end are the same, so y shows the arc alone. Each of the two jumps takes half a
    // second: the top is at 0.25 and the ground at 0.5.
    tweens.Jump<Vec3>(Get(), Set(), Vec3{0, 0, 0}, 1.0f, 2, 1.0f)->SetEase(Ease::Linear);
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(v.y, 1.0f, 1e-5f);
    tweens.Update(0.25f, 0.25f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
}

TEST(RichTextTyping, TagsAndCharactersAreWhole) {
    struct Case {
        std::string text;
        size_t visible;
        std::vector<std::string> prefixes;  // for 0, 1, 2 ... visible characters
    };
    // Tags add nothing to the visible count and appear together with the next visible character,
    // so "</color>" arrives with the "!". At the full count the entire text is returned, trailing
    // tags included; for "<b></b>" that is already the case at 0.
    const Case cases[] = {
        {"<color=#fff>Hi</color>!", 3, {"", "<color=#fff>H", "<color=#fff>Hi", "<color=#fff>Hi</color>!"}},
        {"a<sprite=0>b", 2, {"", "a", "a<sprite=0>b"}},
        {"h\xC3\xA9!", 3, {"", "h", "h\xC3\xA9", "h\xC3\xA9!"}},           // a two-byte letter is one step
        {"1 < 2>", 6, {"", "1", "1 ", "1 <", "1 < ", "1 < 2", "1 < 2>"}},  // not a tag
        {"<b></b>", 0, {"<b></b>"}},
    };
    for (const Case& c : cases) {
        const RichTextTyping typing(c.text);
        EXPECT_EQ(typing.VisibleCount(), c.visible) << c.text;
        for (size_t k = 0; k < c.prefixes.size(); ++k)
            EXPECT_EQ(typing.Prefix(k), c.prefixes[k]) << c.text << " " << k;
    }
}

TEST(TextTween, TypesOverItsDurationCallingTheSetterOnlyOnChange) {
    TweenManager tweens;
    std::vector<std::string> shown;
    int completes = 0;
    tweens.Text([&](const std::string& s) { shown.push_back(s); }, "<b>Hey</b>", 0.3f)
        ->SetDelay(0.1f)
        .OnComplete([&] { ++completes; });
    // Fifty frames make 0.5 seconds, enough for the 0.1 delay and the 0.3 of typing.
    for (int i = 0; i < 50; ++i) tweens.Update(0.01f, 0.01f);
    // The empty text is written once as typing begins, then one text per visible character; frames
    // that reveal nothing new do not call the setter.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "<b>H", "<b>He", "<b>Hey</b>"}));
    EXPECT_EQ(completes, 1);
}
