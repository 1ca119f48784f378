// Every world can be played to its end from a fresh save: level L is reached once areas 1..L-1
// are complete, and the level stops at the number of areas + 1, so area k must open by level k
// and the elevator by that last level. A target above either leaves the player stuck for good.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/config/FacilityConfigs.h"
#include "game/core/config/GameConfig.h"
#include "platform/engine/Paths.h"

namespace {

TEST(WorldLevelsContent, EveryAreaAndTheElevatorOpenAtALevelTheWorldCanReach) {
    for (int world = 1; world <= 3; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        auto facilities = Game::Config::WorldFacilities::Load(world);
        ASSERT_TRUE(facilities);
        auto areas = facilities->Areas;
        ASSERT_FALSE(areas.empty());
        std::sort(areas.begin(), areas.end(), [](auto& a, auto& b) { return a.Number < b.Number; });
        for (size_t i = 0; i < areas.size(); ++i) {
            EXPECT_EQ(areas[i].Number, static_cast<int>(i) + 1) << "areas are numbered from 1 without gaps";
            EXPECT_LE(areas[i].TargetLvl, areas[i].Number)
                << "area " << areas[i].Number << " would wait for its own places' progress";
        }
        const int maxLevel = static_cast<int>(areas.size()) + 1;
        ASSERT_EQ(facilities->Elevators.size(), 1u);
        const auto& elevator = facilities->Elevators.front();
        EXPECT_LE(elevator.TargetLvl, maxLevel) << "the elevator asks for a level the world never reaches";
        EXPECT_TRUE(
            std::any_of(areas.begin(), areas.end(), [&](auto& a) { return a.Number == elevator.Area; }));
    }
}

// The configuration's level count of a world is the levels it really has (its areas + 1): the
// prestige levels, the growth fund's rungs and the world map's level texts all count with it.
TEST(WorldLevelsContent, EachWorldsConfiguredLevelCountIsItsAreasPlusOne) {
    auto config = Game::Config::GameConfig::LoadFromFile(Platform::Paths::ContentDir() / "GameConfig.json");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Hotels.size(), 3u);
    for (const auto& hotel : config->Hotels) {
        SCOPED_TRACE("world " + std::to_string(hotel.SceneIndex));
        auto facilities = Game::Config::WorldFacilities::Load(hotel.SceneIndex);
        ASSERT_TRUE(facilities);
        EXPECT_EQ(hotel.LevelCount, static_cast<int>(facilities->Areas.size()) + 1);
    }
}

}  // namespace
