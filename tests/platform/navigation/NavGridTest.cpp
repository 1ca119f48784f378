// Paths on the walkable grid: around obstacles, through the one gap of a wall, never through a
// blocked cell, the same every time, and refused when the goal is walled off.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavGrid.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/navigation/ReferenceNavGrid.h"

using Platform::NavGrid;
using Platform::Vector3;

namespace {

// A 20 x 20 floor with a wall across z = 10 that has a gap at x in [16, 18].
NavGrid WallWithGap() {
    NavGrid g(0, 0, 20, 20, 0.25f);
    g.AddFloor(0, 0, 20, 20);
    g.AddObstacle(0, 9.5f, 16, 10.5f);
    g.AddObstacle(18, 9.5f, 20, 10.5f);
    return g;
}

void ExpectClearPath(const NavGrid& g, Vector3 from, const std::vector<Vector3>& path) {
    Vector3 at = from;
    for (const auto& p : path) {
        EXPECT_TRUE(g.LineIsClear(at, p)) << "segment to (" << p.x << ", " << p.z << ") crosses a wall";
        at = p;
    }
}

TEST(NavGrid, GoesAroundAWallThroughItsGapWithFewSmoothedWaypoints) {
    NavGrid g = WallWithGap();
    std::vector<Vector3> path;
    ASSERT_TRUE(g.FindPath({2, 0, 2}, {2, 0, 18}, path));
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.back().x, 2, 0.2f);
    EXPECT_NEAR(path.back().z, 18, 0.2f);
    ExpectClearPath(g, {2, 0, 2}, path);
    bool throughGap = false;
    for (const auto& p : path) throughGap |= p.x > 15.5f && p.x < 18.5f && p.z > 9 && p.z < 11;
    EXPECT_TRUE(throughGap);
    EXPECT_LE(path.size(), 4u) << "smoothing keeps only the corners";
    std::vector<Vector3> again;
    ASSERT_TRUE(g.FindPath({2, 0, 2}, {2, 0, 18}, again));
    EXPECT_EQ(path, again) << "the same plan every time";
}

TEST(NavGrid, AStraightLineNeedsNoPlanAndAGoalInAWallMovesToTheNearestFloor) {
    NavGrid g = WallWithGap();
    std::vector<Vector3> path;
    ASSERT_TRUE(g.FindPath({1, 0, 1}, {5, 0, 5}, path));
    EXPECT_EQ(path.size(), 1u);
    ASSERT_TRUE(g.FindPath({5, 0, 2}, {5, 0, 9.8f}, path)) << "a goal inside the wall, near its lower side";
    EXPECT_TRUE(g.IsWalkable(path.back()));
    EXPECT_LT(path.back().z, 9.6f) << "the nearest floor is on this side";
}

TEST(NavGrid, AWalledOffGoalIsRefused) {
    NavGrid g(0, 0, 20, 20, 0.5f);
    g.AddFloor(0, 0, 20, 20);
    g.AddObstacle(0, 9.5f, 20, 10.5f);  // no gap
    std::vector<Vector3> path{{1, 1, 1}};
    EXPECT_FALSE(g.FindPath({2, 0, 2}, {2, 0, 18}, path));
    EXPECT_TRUE(path.empty());
}

// The same layout drawn on the fast grid and on the first planner's.
struct GridPair {
    NavGrid fast;
    NavTest::ReferenceNavGrid reference;
    GridPair(float w, float h, float cell) : fast(0, 0, w, h, cell), reference(0, 0, w, h, cell) {}
    void Floor(float a, float b, float c, float d) {
        fast.AddFloor(a, b, c, d);
        reference.AddFloor(a, b, c, d);
    }
    void Obstacle(float a, float b, float c, float d, float pad) {
        fast.AddObstacle(a, b, c, d, pad);
        reference.AddObstacle(a, b, c, d, pad);
    }
    void Carve(float a, float b, float c, float d) {
        fast.Carve(a, b, c, d);
        reference.Carve(a, b, c, d);
    }
    // Plans on both and reports the first request where they part.
    ::testing::AssertionResult SamePlan(Vector3 from, Vector3 to) {
        std::vector<Vector3> got, want;
        const bool ok = fast.FindPath(from, to, got);
        const bool wantOk = reference.FindPath(from, to, want);
        if (ok == wantOk && got == want) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "from (" << from.x << ", " << from.z << ") to (" << to.x << ", " << to.z
               << "): " << got.size() << " waypoints (" << ok << "), the first planner " << want.size()
               << " (" << wantOk << ")";
    }
};

// Rooms and counters on an open floor, the way a level's layout looks from above: wide open ground
// where many equal-cost paths tie, walls with gaps, and a few carved doors.
void RandomLayout(GridPair& g, std::mt19937& rng, float w, float h) {
    std::uniform_real_distribution<float> X(0, w), Z(0, h), size(0.5f, 5.0f), pad(0.0f, 0.4f);
    g.Floor(0, 0, w, h);
    const int boxes = static_cast<int>(rng() % 14);
    for (int i = 0; i < boxes; ++i) {
        const float x = X(rng), z = Z(rng);
        g.Obstacle(x, z, x + size(rng), z + size(rng), pad(rng));
    }
    if (rng() % 2) {
        const float z = Z(rng), gap = X(rng);
        g.Obstacle(0, z, gap, z + 0.5f, 0);
        g.Obstacle(gap + 1.5f, z, w, z + 0.5f, 0);
    }
    if (rng() % 3 == 0) {
        const float x = X(rng), z = Z(rng);
        g.Carve(x, z, x + 1, z + 1);
    }
}

TEST(NavGrid, PlansExactlyThePathsOfTheFirstPlanner) {
    std::mt19937 rng(20261228);
    for (int layout = 0; layout < 16; ++layout) {
        SCOPED_TRACE("layout " + std::to_string(layout));
        const float w = 8.0f + static_cast<float>(rng() % 16), h = 8.0f + static_cast<float>(rng() % 30);
        const float cell = (rng() % 3 == 0) ? 0.5f : 0.25f;
        GridPair g(w, h, cell);
        RandomLayout(g, rng, w, h);
        // Points off the grid, inside obstacles and on open floor alike.
        std::uniform_real_distribution<float> X(-1.0f, w + 1.0f), Z(-1.0f, h + 1.0f);
        std::vector<Vector3> points;
        for (int i = 0; i < 10; ++i) points.push_back({X(rng), 0, Z(rng)});
        // Every pair both ways, and each a second time so remembered plans are checked as well.
        for (int pass = 0; pass < 2; ++pass)
            for (const Vector3& a : points)
                for (const Vector3& b : points) ASSERT_TRUE(g.SamePlan(a, b));
    }
}

TEST(NavGrid, ARememberedPlanIsForgottenWhenTheGridChanges) {
    GridPair g(20, 20, 0.25f);
    g.Floor(0, 0, 20, 20);
    g.Obstacle(0, 9.5f, 16, 10.5f, 0);
    g.Obstacle(18, 9.5f, 20, 10.5f, 0);
    const Vector3 from{2, 0, 2}, to{2, 0, 18};
    ASSERT_TRUE(g.SamePlan(from, to));
    const size_t before = g.fast.RememberedPlans();
    ASSERT_TRUE(g.SamePlan({2.1f, 0, 2.1f}, {2.1f, 0, 18.1f})) << "the same two cells, other points";
    EXPECT_EQ(g.fast.RememberedPlans(), before + 1) << "the cells between the same two cells are reused";

    // The gap closes and another opens on the left: the old route must not be walked again.
    g.Obstacle(16, 9.5f, 18, 10.5f, 0);
    g.Carve(1, 9.5f, 3, 10.5f);
    ASSERT_TRUE(g.SamePlan(from, to));
    EXPECT_EQ(g.fast.RememberedPlans(), before + 1);
    std::vector<Vector3> path;
    ASSERT_TRUE(g.fast.FindPath(from, to, path));
    for (const auto& p : path) EXPECT_LT(p.x, 15.0f) << "a waypoint still leads to the closed gap";

    // Walled off entirely: refused, and refused again from memory, until a door is carved.
    g.Obstacle(0, 9.5f, 20, 10.5f, 0);
    EXPECT_FALSE(g.fast.FindPath(from, to, path));
    EXPECT_FALSE(g.fast.FindPath(from, to, path));
    g.Carve(9, 9.5f, 11, 10.5f);
    ASSERT_TRUE(g.SamePlan(from, to));
    ASSERT_TRUE(g.fast.FindPath(from, to, path));
}

class NavAgentTest : public EngineTest::EngineFixture {};

TEST_F(NavAgentTest, WalksThePathAtItsSpeedAndStopsAtTheGoal) {
    NavGrid g = WallWithGap();
    NavGrid::SetCurrent(&g);
    auto* go = Platform::GameObject::Create("walker");
    go->transform()->SetPosition({2, 0, 2});
    auto* agent = go->AddComponent<Platform::NavMeshAgent>();
    agent->speed = 4;
    ASSERT_TRUE(agent->SetDestination({2, 0, 18}));
    const float length = agent->remainingDistance();
    EXPECT_GT(length, 16.0f) << "the detour is longer than the straight line";
    agent->Step(1.0f);
    EXPECT_NEAR(agent->remainingDistance(), length - 4, 0.05f);
    for (int i = 0; i < 40 && agent->hasPath(); ++i) {
        const Vector3 before = go->transform()->position();
        agent->Step(0.25f);
        EXPECT_TRUE(g.LineIsClear(before, go->transform()->position()));
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(go->transform()->position().z, 18, 0.2f);
    NavGrid::SetCurrent(nullptr);
}

}  // namespace
