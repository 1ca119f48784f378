// The prestige figures as the level and the world map read them: levels moved up by whole cycles of
// the world's configured level count, nothing moved by a junk reset count or an unlisted world, and
// the figures of a world never reset while no level is in play; the reset ladders, the reset's
// bookkeeping, passive upgrades and the idle-cash steps of the worlds not in play.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/storage/KeyValueStore.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/progression/PrestigeSupport.h"

using Game::Progression::PrestigeManager;

namespace {

class PrestigeManagerTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The level counts are the size of one prestige cycle: each reset adds 10 levels in world
        // 1 and 12 in world 2. They differ so that using the wrong world's count shows.
        config.Hotels = {{1, "", "One", 10, true}, {2, "", "Two", 12, true}};
    }
};

TEST_F(PrestigeManagerTest, LevelsMoveUpByTheWorldsLevelCountPerReset) {
    // The manager is given a function that returns the game manager, not the object itself; the
    // no-level test below passes one that returns null.
    PrestigeTest::PlacedPrestigeManager placed([this] { return gm.get(); });
    auto* prestige = PrestigeManager::Instance();
    ASSERT_NE(prestige, nullptr);
    gm->Model->SaveLvl(3);
    // World 2 is not in play, so its level is written straight to its stored key.
    Platform::PlayerPrefs::SetInt("HotelLvl2", 4);
    struct Case {
        int world;
        int resets;
        int shownLevel;
        int requiredFor8;
    };
    // World 2 with one reset: its saved level 4 shows as 4 + 12 = 16, and a requirement of 8
    // becomes 8 + 12 = 20. World 3 has no level count to multiply, so its 2 resets add nothing.
    for (const Case& c : {Case{1, 0, 3, 8}, Case{1, 1, 13, 18}, Case{1, 2, 23, 28}, Case{2, 1, 16, 20},
                          Case{1, -3, 3, 8} /* a junk count moves nothing */,
                          Case{3, 2, 1, 8} /* a world the configuration does not list */}) {
        gm->Model->SetPrestigeResetTimes(c.world, c.resets);
        EXPECT_EQ(prestige->GetPrestigeLevel(c.world), c.shownLevel)
            << "world " << c.world << " resets " << c.resets;
        EXPECT_EQ(prestige->GetRequiredPrestigeLevelByLevel(c.world, 8), c.requiredFor8)
            << "world " << c.world << " resets " << c.resets;
    }
    // About a billion resets times 10 levels is far beyond the range of int, so the sum has to be
    // limited before it is narrowed.
    gm->Model->SetPrestigeResetTimes(1, 1 << 30);
    EXPECT_EQ(prestige->GetRequiredPrestigeLevelByLevel(1, 8), std::numeric_limits<int>::max())
        << "a huge count saturates instead of wrapping";
    // No reset ladder yet: prices and fees stay as configured.
    EXPECT_EQ(prestige->GetCurrentWorldPriceMultiplier(), 1.0f);
    EXPECT_EQ(prestige->GetCurrentWorldFeeMultiplier(), 1.0f);
}

TEST_F(PrestigeManagerTest, WithNoLevelInPlayTheFiguresAreThoseOfAWorldNeverReset) {
    // Two resets are stored on purpose. If they were read, the figures below would be 21 and 28
    // instead of 1 and 8.
    gm->Model->SetPrestigeResetTimes(1, 2);
    PrestigeTest::PlacedPrestigeManager placed([] { return static_cast<Game::GameManager*>(nullptr); });
    auto* prestige = PrestigeManager::Instance();
    ASSERT_NE(prestige, nullptr);
    EXPECT_EQ(prestige->GetPrestigeLevel(1), 1);
    EXPECT_EQ(prestige->GetRequiredPrestigeLevelByLevel(1, 8), 8);
}

}  // namespace

namespace {

using Game::Progression::PassiveUpgrade;
using Game::Progression::PrestigeConfig;
using Game::Progression::PrestigeReset;
using Game::Progression::PrestigeWorld;
using Orl::UpgradeType;

// Names the fields one by one, so the short calls below do not depend on the order in which the
// row type declares them.
PrestigeReset Row(int cap, int coin, int clover, float price, float fee, float ads) {
    PrestigeReset r;
    r.MaxIdleCash = cap;
    r.Coin = coin;
    r.Clover = clover;
    r.PriceMultiplier = price;
    r.FeeMultiplier = fee;
    r.AdsMultiplier = ads;
    return r;
}

// World 1: level count 10 and three rows; world 2: one row and five upgrades; world 3 has no ladder.
PrestigeConfig Ladders(int hourly1 = 720, int cap1 = 100) {
    // The three rows have different values in nearly every column, so reading a neighbouring row
    // shows. The multipliers are exact in binary, which lets the tests compare floats for
    // equality.
    PrestigeWorld one{
        1,
        {Row(cap1, 0, 0, 1, 1, 1), Row(200, 300, 4, 1.5f, 1.25f, 2), Row(400, 700, 9, 2, 1.75f, 3)},
        hourly1,
        {}};
    PrestigeWorld two{2, {Row(1000, 0, 0, 1, 1, 1)}, 100, {}};
    // Each amount is double the one before, so a total tells which upgrades were counted: 130 can
    // only be the base 100 plus 10 and 20.
    for (auto [t, add] : {std::pair{UpgradeType::RunTVAd, 10}, std::pair{UpgradeType::AdCampaign, 20},
                          std::pair{UpgradeType::HireBlogger, 40}, std::pair{UpgradeType::SocialMedia, 80},
                          std::pair{UpgradeType::GetTaxExempt, 160}})
        two.PassiveUpgradeList.push_back(PassiveUpgrade{t, add, 5});
    // World 3 is left out, which is how the tests get a configured world without a ladder.
    return PrestigeConfig{{one, two}};
}

class PrestigeLadderTest : public PrestigeManagerTest {
protected:
    void SetUp() override {
        PrestigeManagerTest::SetUp();
        config.Hotels = {{1, "", "One", 10, true}, {2, "", "Two", 12, true}, {3, "", "Three", 8, true}};
        // The lambda reads gm each time it is called. The manager has to be placed before Instance
        // is asked for it on the next line.
        placed = std::make_unique<PrestigeTest::PlacedPrestigeManager>([this] { return gm.get(); });
        prestige = PrestigeManager::Instance();
        prestige->SetConfig(Ladders());
    }
    void TearDown() override {
        // The placed manager reaches gm through this fixture, so it goes before the base class
        // tears the level down.
        placed.reset();
        PrestigeManagerTest::TearDown();
    }
    std::unique_ptr<PrestigeTest::PlacedPrestigeManager> placed;
    PrestigeManager* prestige = nullptr;
};

TEST_F(PrestigeLadderTest, EachResetMovesTheWorldOneRowDownItsLadder) {
    // With 10 levels and 3 rows, the level needed to reset is resets * 10 + 11, the first level of
    // the next cycle, and the highest level is 3 * 10 + 1 = 31. The next coin comes from row
    // resets + 1, so after 2 resets there is none.
    struct Case {
        int resets;
        int toReset, maxLevel;
        bool isMax;
        std::optional<int> nextCoin;
        float price, fee, ads;
        int cap;
    };
    // The worked example: 10 levels, 3 rows; past the last row everything is neutral.
    for (const Case& c :
         {Case{0, 11, 31, false, 300, 1, 1, 1, 100}, Case{1, 21, 31, false, 700, 1.5f, 1.25f, 2, 200},
          Case{2, 31, 31, true, std::nullopt, 2, 1.75f, 3, 400},
          Case{3, 41, 31, true, std::nullopt, 1, 1, 1, 0}}) {
        gm->Model->SetPrestigeResetTimes(1, c.resets);
        SCOPED_TRACE("resets " + std::to_string(c.resets));
        EXPECT_EQ(prestige->GetRequiredPrestigeLevelToReset(1), c.toReset);
        EXPECT_EQ(prestige->GetMaxPrestigeLevel(1), c.maxLevel);
        EXPECT_EQ(prestige->IsMaxPrestigeResetTimes(1), c.isMax);
        const auto next = prestige->GetNextPrestigeReset(1);
        // Reduces the returned row to its coin, so that having no next row and having the wrong
        // one are both caught by a single comparison.
        EXPECT_EQ(next ? std::optional<int>(next->Coin) : std::nullopt, c.nextCoin);
        EXPECT_EQ(prestige->GetCurrentWorldPriceMultiplier(), c.price);
        EXPECT_EQ(prestige->GetCurrentWorldFeeMultiplier(), c.fee);
        EXPECT_EQ(prestige->GetCurrentWorldAdsMultiplier(), c.ads);
        // Past the last row the cap is 0 while the multipliers are 1: neutral means no idle cash,
        // but unchanged prices.
        EXPECT_EQ(prestige->GetMaxIdleCash(1), c.cap);
    }
}

TEST_F(PrestigeLadderTest, AResetCountsOnceAndClearsTheWorldButKeepsIdleCashAndUpgrades) {
    // Level 11 is what world 1 needs for its first reset. Progress, cash, idle cash and an upgrade
    // are then filled, so that a cleared value differs from one that was never set.
    gm->Model->SaveLvl(11);
    gm->Model->SaveProgress(40);
    gm->Model->Cash = 5000;
    gm->Model->SetIdleCash(1, 77);
    gm->Model->AddPrestigePassiveUpgrade(1, UpgradeType::HireMascot);
    prestige->ResetPrestige(1);
    EXPECT_EQ(gm->Model->GetPrestigeResetTimes(1), 1);
    EXPECT_EQ(gm->Model->LoadLvlBySceneIndex(1), 1);
    EXPECT_EQ(gm->Model->LoadProgressBySceneIndex(1), 0);
    // Exactly 0, although the row now reached lists a coin reward of 300: the reset itself does
    // not add it to Cash.
    EXPECT_EQ(gm->Model->Cash, 0);
    EXPECT_EQ(prestige->GetPrestigeLevel(1), 11) << "level 1 of the second cycle";
    EXPECT_EQ(gm->Model->GetIdleCash(1), 77);
    EXPECT_EQ(gm->Model->GetPrestigePassiveUpgrade(1), std::vector<UpgradeType>{UpgradeType::HireMascot});
}

TEST_F(PrestigeLadderTest, PassiveUpgradesOfferTheFirstTwoUnboughtAndRaiseTheHourlyAmount) {
    // Asks the manager again on each call, so the same helper shows the offer before and after a
    // purchase.
    auto types = [&] {
        std::vector<UpgradeType> out;
        for (const auto& u : prestige->GetUnboughtPassiveUpgradeList(2)) out.push_back(u.Type);
        return out;
    };
    EXPECT_EQ(types(), (std::vector{UpgradeType::RunTVAd, UpgradeType::AdCampaign}));
    EXPECT_EQ(prestige->GetIdleCashPerHour(2), 100);
    gm->Model->AddPrestigePassiveUpgrade(2, UpgradeType::AdCampaign);
    gm->Model->AddPrestigePassiveUpgrade(2, UpgradeType::AdCampaign);
    EXPECT_EQ(gm->Model->GetPrestigePassiveUpgrade(2).size(), 1u) << "bought twice, stored once";
    // The bought upgrade leaves the offer and the next one in list order moves up, so two are
    // shown while enough remain.
    EXPECT_EQ(types(), (std::vector{UpgradeType::RunTVAd, UpgradeType::HireBlogger}));
    EXPECT_EQ(prestige->GetIdleCashPerHour(2), 120);
    // A name that is no upgrade is skipped, not counted.
    Platform::PlayerPrefs::SetString("PrestigePassiveUpgrade2", R"(["AdCampaign","Nope","RunTVAd"])");
    // 100 + 20 + 10 = 130, with the unknown name between them ignored and the one after it still
    // read.
    EXPECT_EQ(prestige->GetIdleCashPerHour(2), 130);
    for (auto t : {UpgradeType::HireBlogger, UpgradeType::SocialMedia, UpgradeType::GetTaxExempt})
        gm->Model->AddPrestigePassiveUpgrade(2, t);
    EXPECT_TRUE(types().empty());
    // The base 100 plus 10 + 20 + 40 + 80 + 160 = 410.
    EXPECT_EQ(prestige->GetIdleCashPerHour(2), 410);
    EXPECT_EQ(prestige->GetIdleCashPerHour(3), 0) << "no ladder, no idle cash";
    EXPECT_EQ(prestige->CalculateIncreaseValue(3), 0);
}

TEST_F(PrestigeLadderTest, StepSizeRoundsUpSoEveryStepOfAPositiveAmountPays) {
    // A step comes every five seconds, which makes 720 an hour. The hourly amount is divided by
    // 720 and rounded up: 719 gives 1, 721 gives 2, and 0 stays 0.
    for (auto [hourly, step] : {std::pair{0, 0}, {1, 1}, {719, 1}, {720, 1}, {721, 2}, {7200, 10}}) {
        prestige->SetConfig(Ladders(hourly));
        EXPECT_EQ(prestige->CalculateIncreaseValue(1), step) << hourly << " an hour";
    }
}

TEST_F(PrestigeLadderTest, IdleStepsFillOwnedWorldsOtherThanTheOneInPlayUpToTheirCap) {
    // World 2 is played; world 1 is owned through its progress, world 3 has no sign of play.
    gm->Model->Hotel = 2;
    Platform::PlayerPrefs::SetInt("HotelProgress1", 3);
    gm->Model->SetIdleCash(2, 50);
    prestige->SetConfig(Ladders(720 * 30, 100));  // 30 a step, capped at 100
    // Counts how often the event is raised, separately from how much the stored amounts change.
    int raised = 0;
    struct Counter {
        int* n;
        void Hit() { ++*n; }
    } counter{&raised};
    prestige->OnIncreaseIdleCash() += {&counter, &Counter::Hit};
    // The fourth step would reach 120 and is cut to 100; the fifth finds the world full and
    // changes nothing.
    for (int expected : {30, 60, 90, 100, 100}) {
        prestige->HandleIncreaseIdleCash();
        EXPECT_EQ(gm->Model->GetIdleCash(1), expected);
    }
    // Raised once per call and not once per world, also for the last step, which added nothing.
    EXPECT_EQ(raised, 5);
    EXPECT_EQ(gm->Model->GetIdleCash(2), 50) << "the world in play never gains";
    EXPECT_EQ(gm->Model->GetIdleCash(3), 0);
    // A lowered cap brings a stored amount down to it on the next step.
    prestige->SetConfig(Ladders(720, 40));
    prestige->HandleIncreaseIdleCash();
    EXPECT_EQ(gm->Model->GetIdleCash(1), 40);
    // Removed before the local counter goes out of scope, as the event would keep a pointer to it.
    prestige->OnIncreaseIdleCash() -= {&counter, &Counter::Hit};
}

TEST_F(PrestigeLadderTest, AnyOneSignOfPlayMakesAWorldOwned) {
    // Puts world 3 in play, so worlds 1 and 2 have to qualify by a stored sign alone: world 1 by
    // the loaded list, world 2 by a used room.
    gm->Model->Hotel = 3;
    EXPECT_FALSE(PrestigeManager::IsOwnedWorld(*gm->Model, 1));
    EXPECT_FALSE(PrestigeManager::IsOwnedWorld(*gm->Model, 2));
    gm->Model->AddLoadedWorldList(1);
    Platform::PlayerPrefs::SetInt("IsUsedHotel2Room0", 1);
    EXPECT_TRUE(PrestigeManager::IsOwnedWorld(*gm->Model, 1));
    EXPECT_TRUE(PrestigeManager::IsOwnedWorld(*gm->Model, 2));
    prestige->HandleIncreaseIdleCash();
    EXPECT_EQ(gm->Model->GetIdleCash(1), 1);
    // World 2 earns 100 an hour, less than one per step, and still gets 1 because the step rounds
    // up.
    EXPECT_EQ(gm->Model->GetIdleCash(2), 1);
}

TEST_F(PrestigeLadderTest, TheIdleClockFiresOnlyStrictlyPastFiveSecondsAndCatchesNothingUp) {
    // Makes world 2 owned, so it has somewhere to show each firing of the clock as one more unit.
    Platform::PlayerPrefs::SetInt("HotelProgress2", 1);
    prestige->AdvanceIdleCashTimer(5.0f);
    EXPECT_EQ(gm->Model->GetIdleCash(2), 0) << "exactly five seconds does not fire yet";
    prestige->AdvanceIdleCashTimer(0.01f);
    EXPECT_EQ(gm->Model->GetIdleCash(2), 1);
    // The timer goes back to zero and does not keep the 0.01 s left over.
    EXPECT_EQ(prestige->IdleCashTimer(), 0.0f);
    // Twelve intervals long; the clock fires at most once per call, so the other eleven are lost.
    prestige->AdvanceIdleCashTimer(60.0f);
    EXPECT_EQ(gm->Model->GetIdleCash(2), 2) << "a long frame pays one step";
}

}  // namespace
