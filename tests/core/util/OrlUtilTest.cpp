/*
 * Exercises the static helpers of OrlUtil against a GameManager built on an in-memory key-value
 * store. A test sets a world and a progress through the fixture, calls a helper and compares the
 * answer with a literal or with a value built from the remote-config defaults. The helpers find
 * the level through the CurrentGameManager hook, and some also use the hooks of LevelServices.
 * These are global, so the fixture sets or resets them around each test, and a hook replaced
 * inside a test lasts until TearDown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/config/FirebaseManager.h"
#include "core/level/GameManager.h"
#include "core/level/LevelServices.h"
#include "core/util/OrlUtil.h"
#include "platform/storage/KeyValueStore.h"

using Brisko::Analytics::FirebaseManager;
using Brisko::Analytics::RemoteConfigKey;
using Orl::OrlItemType;
using Orl::OrlUtil;
using Platform::PlayerPrefs;

namespace {

class OrlUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store goes in before the GameManager is built, so that what the level reads or
        // writes through PlayerPrefs stays in memory.
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Game::LevelServices::Reset();
        config.DefaultHotel = 1;
        gm = std::make_unique<Game::GameManager>(config);
        OrlUtil::CurrentGameManager = [this] { return gm.get(); };
    }
    void TearDown() override {
        // The hook's lambda captures the fixture, which dies after this test; left in place it
        // would dangle.
        OrlUtil::CurrentGameManager = nullptr;
        Game::LevelServices::Reset();
        PlayerPrefs::SetStore(nullptr);
    }
    void Progress(int world, int progress) {
        gm->Model->Hotel = world;
        gm->Model->SaveProgress(progress);
    }
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
};

}  // namespace

TEST_F(OrlUtilTest, CashFormulasFollowProgress) {
    struct Case {
        int progress, request, levelUp;
    };
    // The two amounts step at different points: from progress 14 to 20 the request rises from 70
    // to 80 while the level-up amount stays at 350.
    for (const Case& c : {Case{0, 50, 150}, Case{14, 70, 350}, Case{20, 80, 350}}) {
        Progress(1, c.progress);
        EXPECT_EQ(OrlUtil::GetCashRequestAmount(), c.request) << c.progress;
        EXPECT_EQ(OrlUtil::GetCashLevelUpAmount(), c.levelUp) << c.progress;
    }

    const int b = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::bonus_cash);
    // b scales the progress below, so with 0 the ten bonus steps would vanish.
    ASSERT_GT(b, 0);
    Game::LevelServices::CurrentWorldAdsMultiplier = [] { return 2.7f; };  // truncated to 2
    Progress(1, 10 * b);
    // Ten steps of 50, doubled, plus 150 make 1150; an untruncated 2.7 would give 1500.
    EXPECT_EQ(OrlUtil::GetCashRwAdsAmount(), 2 * 10 * 50 + 150);
    Progress(3, 10 * b);
    EXPECT_EQ(OrlUtil::GetCashRwAdsAmount(), 150) << "worlds past 2 have no bonus";
    // World 3 is still set here; world 2 at progress 0 gives 14.
    EXPECT_EQ(OrlUtil::CleanerFallAsleepDistance(), 6);
    Progress(2, 0);
    EXPECT_EQ(OrlUtil::CleanerFallAsleepDistance(), 14);
}

TEST_F(OrlUtilTest, InterstitialIntervalGrowsBelowTheThresholdAndHasAFloor) {
    const int floor = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::time_show_inter_ads);
    const int top = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::max_time_show_inter_ads);
    const int from = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::progress_show_inter_ads);
    const int step = FirebaseManager::GetIntDefaultConfig(RemoteConfigKey::time_reduce_inter_ads);
    Progress(1, from);
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), std::max(floor, top));
    // Three points of progress make one step, so 30 points past the threshold take ten steps off
    // the top value.
    Progress(1, from + 30);
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), std::max(floor, top - 10 * step));
    // -4 / 3 gives -1, one step above the top; rounding down would give -2.
    Progress(1, from - 4);  // k = -1: truncation toward zero
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), std::max(floor, top + step));
    Progress(1, 100000);
    EXPECT_EQ(OrlUtil::GetTimeShowInterAds(), floor);
}

TEST_F(OrlUtilTest, ItemTextsAndEnums) {
    auto gem = OrlUtil::ParseStringToItemInfo("2_50");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->Type, OrlItemType::Gem);
    EXPECT_EQ(gem->Id, "2");
    EXPECT_EQ(gem->Count, 50);
    EXPECT_FALSE(OrlUtil::ParseStringToItemInfo("2"));
    // The entry without a count is dropped and its neighbours are kept.
    EXPECT_EQ(OrlUtil::ParseStringToLstItemInfo("1_10;bad;3_2").size(), 2u);

    // An unknown code still yields an item, an empty one of type None, whereas a text without a
    // count yields nothing.
    auto unknown = OrlUtil::ParseStringCodeToItemInfo("nosuchcode_x");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Type, OrlItemType::None);
    EXPECT_EQ(unknown->Id, "");
    EXPECT_EQ(unknown->Count, 0);

    const auto merged = OrlUtil::CombineLstItemInfo({Orl::OrlItem(OrlItemType::Cash, 5), Orl::OrlItem(OrlItemType::Gem, 1),
                                                     Orl::OrlItem(OrlItemType::Cash, 7)});
    ASSERT_EQ(merged.size(), 2u);
    // The two Cash entries add up, 5 + 7, in the place of the first.
    EXPECT_EQ(merged[0].Count, 12);

    EXPECT_EQ(OrlUtil::ParseEnum<OrlItemType>("gem"), OrlItemType::Gem);
    EXPECT_EQ(OrlUtil::ParseEnum<OrlItemType>(""), OrlItemType::None);
    EXPECT_EQ(OrlUtil::ParseEnum<OrlItemType>("xyz"), OrlItemType::None);

    for (auto [layer, order] : {std::pair{Orl::OrlUILayer::SceneBg, 0}, {Orl::OrlUILayer::Popup, 12},
                                {Orl::OrlUILayer::OverPopup1, 14}, {Orl::OrlUILayer::Loading, 30}})
        EXPECT_EQ(OrlUtil::GetOrderByUILayer(layer), order);

    EXPECT_TRUE(OrlUtil::IsValidName("Moor_vale.2-x"));
    for (const char* bad : {"", "has space", "naïve", "a;b"}) EXPECT_FALSE(OrlUtil::IsValidName(bad)) << bad;
    EXPECT_TRUE(OrlUtil::IsRequestInventory(Game::Config::InventoryType::Onigiri));
    EXPECT_FALSE(OrlUtil::IsRequestInventory(Game::Config::InventoryType::Towel));
    EXPECT_EQ(OrlUtil::FilterSkinTypeFromId(305), 300);
    EXPECT_EQ(OrlUtil::GetEntityTypeLocalization(Orl::EntityType::Soda), "Soda");
}

TEST_F(OrlUtilTest, TimeTexts) {
    EXPECT_EQ(OrlUtil::FormatTime(3725), "01:02:05");
    EXPECT_EQ(OrlUtil::FormatTime(0), "00:00:00");
    // Keys other than the date format come back unchanged.
    Game::LevelServices::GetString = [](const std::string& key, const std::string&) {
        return key == "scDateHourMinute" ? std::string("{0}d {1}h {2}m") : key;
    };
    // 90061 is 86400 + 3600 + 60 + 1; from a day upward the seconds are not shown.
    EXPECT_EQ(OrlUtil::FormatTime(90061), "01d 01h 01m");
    // The product, 12614400000, does not fit in 32 bits, so the cast must come first.
    const auto [d, h, m, s] = OrlUtil::HandleTime(int64_t{400} * 86400 * 365 + 59);
    EXPECT_EQ(d, 400 * 365);
    EXPECT_EQ(s, 59);
}
