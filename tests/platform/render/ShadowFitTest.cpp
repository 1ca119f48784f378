// The shadow map's box: fitted to what the camera sees of the ground (so its texels are spent
// there), reaching toward the light for casters outside the view, and holding still on the texel
// grid as the camera slides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/render/GlShadowMap.h"

using namespace Platform;

namespace {

// A perspective camera high over the resort, looking down at 50 degrees, like the game's.
ShadowView ResortView(Vector3 position) {
    const Quaternion q = Quaternion::Euler(50, 0, 0);
    ShadowView v;
    v.position = position;
    v.forward = q * Vector3::forward();
    v.right = q * Vector3::right();
    v.up = q * Vector3::up();
    v.tanY = std::tan(30.0f * 3.14159265f / 180.0f);
    v.tanX = v.tanY * 540.0f / 960.0f;
    return v;
}

// Where a world point falls in the map's clip space.
Vector3 InMap(const Matrix4x4& m, Vector3 p) {
    return m.MultiplyPoint(p);
}

bool Inside(Vector3 c) {
    return std::fabs(c.x) <= 1 && std::fabs(c.y) <= 1 && std::fabs(c.z) <= 1;
}

const Vector3 kSun = Quaternion::Euler(50, -30, 0) * Vector3::forward();

TEST(ShadowFit, CoversTheGroundTheViewSeesAndLittleElse) {
    const ShadowView v = ResortView({0, 15, -12});
    const Matrix4x4 m = GlShadowMap::Fit(v, kSun);
    // The ground at the view's corners and centre, and a roof at the receivers' height there.
    for (const float sx : {-1.0f, 0.0f, 1.0f})
        for (const float sy : {-1.0f, 0.0f, 1.0f}) {
            const Vector3 dir = v.forward + v.right * (sx * v.tanX) + v.up * (sy * v.tanY);
            const Vector3 ground = v.position + dir * (-v.position.y / dir.y);
            EXPECT_TRUE(Inside(InMap(m, ground))) << sx << "," << sy;
            const Vector3 roof = v.position + dir * ((2.0f - v.position.y) / dir.y);
            EXPECT_TRUE(Inside(InMap(m, roof))) << "roof " << sx << "," << sy;
            // Something standing toward the light from the seen ground still casts onto it.
            EXPECT_TRUE(Inside(InMap(m, ground - kSun * 10.0f))) << "caster " << sx << "," << sy;
        }
    EXPECT_FALSE(Inside(InMap(m, {80, 0, 80}))) << "far off the view: its texels are not wasted there";
    EXPECT_FALSE(Inside(InMap(m, {-80, 0, 0})));
}

TEST(ShadowFit, AViewAboveTheHorizonIsBoundedByTheReach) {
    ShadowView v = ResortView({0, 2, 0});
    v.forward = Vector3::forward();
    v.up = Vector3::up();
    v.right = Vector3::right();
    const Matrix4x4 m = GlShadowMap::Fit(v, kSun);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(std::isfinite(m.m[i][j]));
    EXPECT_TRUE(Inside(InMap(m, {0, 0, GlShadowMap::kReach * 0.5f})));
    EXPECT_FALSE(Inside(InMap(m, {0, 0, GlShadowMap::kReach * 3.0f})));
}

TEST(ShadowFit, SlidingTheCameraMovesTheMapByWholeTexels) {
    const Matrix4x4 a = GlShadowMap::Fit(ResortView({0, 15, -12}), kSun);
    const Vector3 probe{1, 0, 1};
    for (const float step : {0.003f, 0.01f, 0.37f, 1.5f}) {
        const Matrix4x4 b = GlShadowMap::Fit(ResortView({step, 15, -12 + step * 0.5f}), kSun);
        // The same box size, so a world point moves across the map by a whole number of texels.
        EXPECT_FLOAT_EQ(a.m[0][0], b.m[0][0]) << step;
        const float texel = 2.0f / GlShadowMap::kSize;
        for (int axis = 0; axis < 2; ++axis) {
            const float moved = ((axis ? InMap(b, probe).y : InMap(b, probe).x) -
                                 (axis ? InMap(a, probe).y : InMap(a, probe).x)) /
                                texel;
            EXPECT_NEAR(moved, std::round(moved), 0.02f) << step << " axis " << axis;
        }
    }
}

}  // namespace

namespace {

// Casters of many mesh sizes go in a few instanced calls, each padded to its largest mesh: the
// split is where the padding costs fewest vertices.
TEST(ShadowCalls, SplitWhereThePaddingCostsLeast) {
    using Sizes = std::vector<GlShadowMap::SizeUse>;
    struct Case {
        const char* what;
        Sizes sizes;
        int maxCalls;
        std::vector<size_t> ends;
    };
    const Case cases[] = {
        {"nothing to draw", {}, 4, {}},
        {"one size, one call", {{36, 500}}, 4, {1}},
        {"as many sizes as calls: no padding", {{36, 10}, {72, 10}, {420, 10}}, 4, {1, 2, 3}},
        {"neighbours close in size share a call", {{36, 100}, {72, 100}, {500, 100}, {520, 100}}, 2, {2, 4}},
        // Padding the one big tree's call down to the small parts would cost more than it saves.
        {"a rare large mesh keeps its own call", {{72, 400}, {96, 50}, {504, 200}, {1314, 1}}, 3, {2, 3, 4}},
        {"a single call pads all to the largest", {{36, 5}, {420, 5}}, 1, {2}},
    };
    for (const Case& c : cases) EXPECT_EQ(GlShadowMap::PlanCalls(c.sizes, c.maxCalls), c.ends) << c.what;
}

}  // namespace
