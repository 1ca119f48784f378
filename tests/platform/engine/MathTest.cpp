/*
 * Pins the rotation, scalar and random helpers to hand-worked results, including clamping,
 * wrap-around and the two kinds of range end.
 */
#include <gtest/gtest.h>

#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"

using namespace Platform;

TEST(EngineMath, EulerAnglesRoundTripThroughQuaternions) {
    const Vector3 cases[] = {{0, 0, 0}, {30, 45, 60}, {10, 200, 350}, {80, 10, 5}, {0, 180, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        // Different angle triples can describe one orientation, so the angles are turned back into
        // a quaternion and the rotations compared.
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_TRUE(q == back) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw 90 turns forward (z) into right (x).
    Vector3 v = Quaternion::Euler(0, 90, 0) * Vector3::forward();
    EXPECT_TRUE(v == Vector3(1, 0, 0));
    EXPECT_TRUE(Quaternion::LookRotation({1, 0, 0}) == Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::identity(), Quaternion::Slerp({}, Quaternion::Euler(0, 90, 0), 0.5f)),
        45.0f, 1e-3f);
}

TEST(EngineMath, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // A full step would reach 12; the result stops at the target. Lerp clamps likewise: factor 2
    // gives 10, not 20.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
    // 10 - 350 is -340; the shorter way round is +20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    float vel = 0;
    float x = 0;
    // vel carries the speed from call to call; 200 steps of 0.02 cover 4 seconds.
    for (int i = 0; i < 200; ++i) x = Mathf::SmoothDamp(x, 1.0f, vel, 0.1f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

TEST(EngineMath, RandomIsRepeatableFromItsSeedAndStaysInRange) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(1, 6));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(1, 6), a[i]);
    // The integer range leaves out its upper end, while the float range below may return it.
    for (int v : a) EXPECT_TRUE(v >= 1 && v < 6);
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
}
