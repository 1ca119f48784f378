// The small HUDs' rules: which worlds the hotels list can reach and what a locked one asks for, the
// greyscale copy of a locked world's picture, the room-upgrade HUD's texts, and when rate-us asks.
#include <gtest/gtest.h>

#include "game/core/data/EntityType.h"
#include "game/core/model/GameModel.h"
#include "game/hud/HotelsHudMediator.h"
#include "game/hud/RateUsManager.h"
#include "game/hud/RoomUpgradeHudMediator.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::Domain::GameModel;
using Game::UI::HotelsHudMediator;

namespace {

// Checks the small HUD classes against an in-memory key-value store and, for the rate-us test, a
// hand-driven clock. The world list, greyscale and text checks call static functions with literal
// inputs, while the rate-us test takes a live component through load, ask, refresh and reload. The
// store is put in place before each fixture test. The clock and the manager's static state are
// cleared afterwards, so one test's time or rating can't reach the next.
class SmallHudsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
    }
    void TearDown() override {
        Game::Domain::GameModel::Clock.Reset();
        Game::UI::RateUsManager::ResetForTests();
        Platform::PlayerPrefs::SetStore(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(SmallHudsTest, WorldsAreReachedByTheElevatorBeforeThemOrAPrestige) {
    GameModel model;
    EXPECT_TRUE(HotelsHudMediator::IsReachableForList(model, 1)) << "world 1 is always on the list";
    EXPECT_FALSE(HotelsHudMediator::IsReachable(model, 1)) << "a click on world 1 tests its elevator 2";
    EXPECT_FALSE(HotelsHudMediator::IsReachableForList(model, 2));
    // The way into world 2 is elevator 2 of world 1, so the purchase is saved under world 1's ID.
    model.SavePlaceIsPurchased(GameModel::GenerateEntityID(1, Orl::EntityType::Elevator, 2));
    EXPECT_TRUE(HotelsHudMediator::IsReachableForList(model, 2));
    EXPECT_FALSE(HotelsHudMediator::IsReachableForList(model, 3));
    model.SetPrestigeResetTimes(2, 1);
    EXPECT_TRUE(HotelsHudMediator::IsReachableForList(model, 3)) << "world 2 was prestiged";

    // Worlds count from 1 and the table from 0, so world 3 looks at world 2's entry: 12 + 1 = 13.
    // World 1 has none before it and uses the first entry: 10 + 1 = 11.
    std::vector<Game::Config::HotelConfig> hotels(3);
    hotels[0].LevelCount = 10;
    hotels[1].LevelCount = 12;
    EXPECT_EQ(HotelsHudMediator::RequiredLevel(hotels, 3), 13) << "world 2's level count plus one";
    EXPECT_EQ(HotelsHudMediator::RequiredLevel(hotels, 1), 11);
    EXPECT_EQ(HotelsHudMediator::RequiredLevel(hotels, 9), 1) << "beyond the table: no crash";
}

TEST(SmallHuds, GreyscaleWeightsGreenMostAndKeepsAlpha) {
    // 0.587 * 255 is about 149.7, so the 150 expected below needs rounding, not truncation.
    const auto out =
        HotelsHudMediator::GrayScalePixels({{0, 255, 0, 255}, {10, 20, 30, 0}, {255, 255, 255, 128}});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].r, 150) << "pure green becomes grey 0.587";
    EXPECT_EQ(out[0].g, out[0].b);
    EXPECT_EQ(out[1].a, 0) << "a transparent pixel stays transparent";
    EXPECT_EQ(out[2].r, 255);
    EXPECT_EQ(out[2].a, 128);
}

TEST(SmallHuds, RoomUpgradeTexts) {
    EXPECT_EQ(Game::UI::RoomUpgradeHudMediator::EntityId(4, 2, 1), "room_4_area_2_lvl_1");
    // Levels are held from 0 and shown from 1.
    EXPECT_EQ(Game::UI::RoomUpgradeHudMediator::LevelText(2), "Level 3");
}

TEST_F(SmallHudsTest, RateUsAsksAtItsThresholdsOncePerWindowAndNeverAfterRating) {
    // Static, so the captureless clock lambda can read it.
    static int64_t now = 1'000'000;
    Game::Domain::GameModel::Clock.Set(SeamFakes::Clock([] { return now; }));
    auto* rate = Platform::GameObject::Create("RateUs")->AddComponent<Game::UI::RateUsManager>();
    rate->Load();
    EXPECT_TRUE(rate->CheckRateRefreshable()) << "a never-set window start counts as long passed";
    rate->RefreshRateUs();
    EXPECT_FALSE(rate->ShouldAskOnRoomUpgraded(14, 15, 75, 45));
    EXPECT_TRUE(rate->ShouldAskOnRoomUpgraded(15, 15, 75, 45));
    // 45 is a threshold too, but the yes given for 15 used up this window. The call records that
    // it asked, so it is not a plain query.
    EXPECT_FALSE(rate->ShouldAskOnRoomUpgraded(45, 15, 75, 45)) << "already shown in this window";
    now += 86399;
    EXPECT_FALSE(rate->CheckRateRefreshable());
    // 86401 in all, just past the 86400 seconds of a day.
    now += 2;
    ASSERT_TRUE(rate->CheckRateRefreshable());
    rate->RefreshRateUs();
    EXPECT_TRUE(rate->ShouldAskOnRoomUpgraded(45, 15, 75, 45)) << "a new window asks again";
    // A fresh window rules out "already shown", so only the rating can refuse 75.
    rate->RefreshRateUs();
    rate->SetIsRated(true);
    EXPECT_FALSE(rate->ShouldAskOnRoomUpgraded(75, 15, 75, 45)) << "never again once rated";

    // The values survive a reload.
    Platform::Object::DestroyImmediate(rate->gameObject());
    auto* again = Platform::GameObject::Create("RateUs2")->AddComponent<Game::UI::RateUsManager>();
    again->Load();
    EXPECT_TRUE(again->IsRated());
}

}  // namespace
