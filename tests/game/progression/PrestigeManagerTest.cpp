// The prestige figures as the level and the world map read them: levels moved up by whole cycles of
// the world's configured level count, nothing moved by a junk reset count or an unlisted world, and
// the figures of a world never reset while no level is in play.
#include <gtest/gtest.h>

#include <limits>

#include "platform/storage/KeyValueStore.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/progression/PrestigeSupport.h"

using Game::Progression::PrestigeManager;

namespace {

class PrestigeManagerTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        config.Hotels = {{1, "", "One", 10, true}, {2, "", "Two", 12, true}};
    }
};

TEST_F(PrestigeManagerTest, LevelsMoveUpByTheWorldsLevelCountPerReset) {
    PrestigeTest::PlacedPrestigeManager placed([this] { return gm.get(); });
    auto* prestige = PrestigeManager::Instance();
    ASSERT_NE(prestige, nullptr);
    gm->Model->SaveLvl(3);
    Platform::PlayerPrefs::SetInt("HotelLvl2", 4);
    struct Case {
        int world;
        int resets;
        int shownLevel;
        int requiredFor8;
    };
    for (const Case& c : {Case{1, 0, 3, 8}, Case{1, 1, 13, 18}, Case{1, 2, 23, 28}, Case{2, 1, 16, 20},
                          Case{1, -3, 3, 8} /* a junk count moves nothing */,
                          Case{3, 2, 1, 8} /* a world the configuration does not list */}) {
        gm->Model->SetPrestigeResetTimes(c.world, c.resets);
        EXPECT_EQ(prestige->GetPrestigeLevel(c.world), c.shownLevel)
            << "world " << c.world << " resets " << c.resets;
        EXPECT_EQ(prestige->GetRequiredPrestigeLevelByLevel(c.world, 8), c.requiredFor8)
            << "world " << c.world << " resets " << c.resets;
    }
    gm->Model->SetPrestigeResetTimes(1, 1 << 30);
    EXPECT_EQ(prestige->GetRequiredPrestigeLevelByLevel(1, 8), std::numeric_limits<int>::max())
        << "a huge count saturates instead of wrapping";
    // No reset ladder yet: prices and fees stay as configured.
    EXPECT_EQ(prestige->GetCurrentWorldPriceMultiplier(), 1.0f);
    EXPECT_EQ(prestige->GetCurrentWorldFeeMultiplier(), 1.0f);
}

TEST_F(PrestigeManagerTest, WithNoLevelInPlayTheFiguresAreThoseOfAWorldNeverReset) {
    gm->Model->SetPrestigeResetTimes(1, 2);
    PrestigeTest::PlacedPrestigeManager placed([] { return static_cast<Game::GameManager*>(nullptr); });
    auto* prestige = PrestigeManager::Instance();
    ASSERT_NE(prestige, nullptr);
    EXPECT_EQ(prestige->GetPrestigeLevel(1), 1);
    EXPECT_EQ(prestige->GetRequiredPrestigeLevelByLevel(1, 8), 8);
}

}  // namespace
