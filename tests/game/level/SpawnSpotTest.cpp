// Where guests appear round the spawn point: clear of the bodies standing there, on walkable
// ground, the same place for the same scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/level/characters/guests/SpawnSpot.h"
#include "platform/navigation/NavGrid.h"

namespace {

using Game::Level::Unit::FreeSpawnSpot;
using Game::Level::Unit::kSpawnSpacing;
using Platform::Vector3;

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(SpawnSpot, EachNewcomerStandsClearOfThoseAlreadyThere) {
    const Vector3 spawn{0, 0, -12};
    std::vector<Vector3> standing;
    EXPECT_EQ(Flat(FreeSpawnSpot(spawn, standing, nullptr), spawn), 0) << "the spawn point itself first";
    // A queue of ten made in one frame: each one placed before the next is asked.
    for (int i = 0; i < 10; ++i) {
        const Vector3 at = FreeSpawnSpot(spawn, standing, nullptr);
        for (const Vector3& other : standing) ASSERT_GE(Flat(at, other), kSpawnSpacing) << "guest " << i;
        EXPECT_LE(Flat(at, spawn), 2.5f * kSpawnSpacing) << "guest " << i << " strays from the spawn point";
        standing.push_back(at);
    }
    // The same scene gives the same places.
    std::vector<Vector3> again;
    for (int i = 0; i < 10; ++i) again.push_back(FreeSpawnSpot(spawn, again, nullptr));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Flat(again[i], standing[i]), 0) << "guest " << i;
}

TEST(SpawnSpot, PlacesOffTheGroundAreSkipped) {
    // A strip of path one spacing wide: only the places along it may be taken.
    Platform::NavGrid grid(-5, -15, 5, 0, 0.25f);
    grid.AddFloor(-0.5f, -15, 0.5f, 0);
    const Vector3 spawn{0, 0, -12};
    std::vector<Vector3> standing{spawn};
    const Vector3 at = FreeSpawnSpot(spawn, standing, &grid);
    EXPECT_TRUE(grid.IsWalkable(at));
    EXPECT_GE(Flat(at, spawn), kSpawnSpacing);
    EXPECT_NEAR(at.x, 0, 1e-4f) << "along the strip, not off its sides";
}

TEST(SpawnSpot, WhenEveryPlaceIsTakenTheRoomiestOneIsGiven) {
    // A crowd on every place round the point, one a little off its own place.
    const Vector3 spawn{0, 0, 0};
    std::vector<Vector3> crowd;
    for (int i = 0; i < 13; ++i) crowd.push_back(FreeSpawnSpot(spawn, crowd, nullptr));
    crowd[4].x -= 0.3f;
    const Vector3 at = FreeSpawnSpot(spawn, crowd, nullptr);
    float nearest = 1e9f;
    for (const Vector3& c : crowd) nearest = std::min(nearest, Flat(at, c));
    EXPECT_NEAR(nearest, 0.3f, 1e-4f) << "the place the crowd left most room on";
}

}  // namespace
