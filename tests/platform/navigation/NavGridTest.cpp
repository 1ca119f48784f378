// Paths on the walkable grid: around obstacles, through the one gap of a wall, never through a
// blocked cell, the same every time, and refused when the goal is walled off.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavGrid.h"
#include "platform/navigation/NavMeshAgent.h"
#include "tests/platform/engine/EngineTestSupport.h"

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
