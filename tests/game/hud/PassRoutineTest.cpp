// The game screen's pass routine over the shipped screen: a season starts when one is due in a
// world where the pass is unlocked, the button shows while it runs, the last day counts down by the
// second and is set right by the clock every minute, and the button goes when the season ends. A
// world that has not unlocked the pass starts nothing and shows nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameView.h"
#include "game/liveops/MoorvalePassIconController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Game::Domain::GameModel;
using Game::UI::UIElement;
using Game::UI::UIGameView;

constexpr long long kDay = 86400;
constexpr long long kToday = 20000;  // a UTC day number

class PassRoutineTest : public GameScreenTest::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
        Game::Domain::GameModel::Clock.Set(SeamFakes::Clock([this] { return now; }));
        Platform::Application::SetHeadlessFrameStep(0.25);
    }
    void TearDown() override {
        Game::Domain::GameModel::Clock.Reset();
        // The screen lets go of the level before the level goes.
        if (screen) screen->SetGameManager(nullptr);
        gm.reset();
        ShippedContentFixture::TearDown();
    }
    void Start(const char* model, int passStartDay) {
        Platform::PlayerPrefs::SetString("model", model);
        if (passStartDay) Platform::PlayerPrefs::SetInt("MoorvalePassInitDate", passStartDay);
        gm = std::make_unique<Game::GameManager>(config);
        gm->PASS_UPDATED() += {this, &PassRoutineTest::Heard};
        screen = GameScreenTest::MakeGameScreen(gm.get());
    }
    // Runs whole seconds of frames while the clock moves with them.
    void Seconds(int n) {
        for (int i = 0; i < n * 4; ++i) {
            if (i % 4 == 0 && i) now += 1;
            Frames(1);
        }
        now += 1;
    }
    void Heard(bool active) { heard.push_back(active); }
    bool ButtonOn() { return screen->IsElementActive(UIElement::PassBtn); }

    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    UIGameView* screen = nullptr;
    long long now = kToday * kDay + 3600;  // one in the morning
    std::vector<bool> heard;
};

TEST_F(PassRoutineTest, ADueSeasonStartsTodayInAnUnlockedWorld) {
    // World 2 has the pass whatever the progress; a pass never started is due at once.
    Start("{\"Cash\":100,\"Hotel\":2}", 0);
    Frames(1);
    EXPECT_EQ(gm->Model->LoadPassInitDate(), kToday);
    EXPECT_TRUE(ButtonOn());
    EXPECT_EQ(screen->Pass().RemainSeconds(), 7 * kDay - 3600);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back());
}

TEST_F(PassRoutineTest, TheLastDayCountsDownAndTheClockSetsItRightEveryMinute) {
    // Started six days ago: 23 h 59 min left.
    now = (kToday + 1) * kDay - (23 * 3600 + 59 * 60);
    Start("{\"Cash\":100,\"Hotel\":2}", static_cast<int>(kToday - 6));
    Frames(1);
    ASSERT_TRUE(ButtonOn());
    const long long start = screen->Pass().RemainSeconds();
    EXPECT_EQ(start, 23 * 3600 + 59 * 60);
    Seconds(10);
    EXPECT_NEAR(static_cast<double>(screen->Pass().RemainSeconds()), static_cast<double>(start - 10), 1.0);
    // The clock jumps (the device slept); the count catches up at its next minute.
    now += 600;
    Seconds(51);
    EXPECT_NEAR(static_cast<double>(screen->Pass().RemainSeconds()), static_cast<double>(start - 61 - 600),
                2.0);
}

TEST_F(PassRoutineTest, TheButtonGoesWhenTheSeasonEndsAndTheNextLevelStartStartsANewOne) {
    now = (kToday + 1) * kDay - 5;  // five seconds before the season's end
    Start("{\"Cash\":100,\"Hotel\":2}", static_cast<int>(kToday - 6));
    Frames(1);
    ASSERT_TRUE(ButtonOn());
    Seconds(7);
    EXPECT_EQ(screen->Pass().RemainSeconds(), 0);
    EXPECT_FALSE(ButtonOn());
    EXPECT_FALSE(heard.back());
    EXPECT_EQ(gm->Model->LoadPassInitDate(), kToday - 6) << "no new season within the level";
    heard.clear();
    screen->SetUp();
    Frames(1);
    EXPECT_EQ(gm->Model->LoadPassInitDate(), kToday + 1) << "the next level start begins a season";
    EXPECT_TRUE(ButtonOn());
}

TEST_F(PassRoutineTest, ALockedWorldStartsNothingAndShowsNothing) {
    Start("{\"Cash\":100,\"Hotel\":1}", 0);
    Frames(4);
    EXPECT_EQ(gm->Model->LoadPassInitDate(), 0);
    EXPECT_FALSE(ButtonOn());
    EXPECT_EQ(screen->Pass().RemainSeconds(), 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(heard.back());
    EXPECT_EQ(Game::UI::GameScreenPass::PassRemainSeconds(static_cast<int>(kToday), kToday * kDay, 7),
              7 * kDay);
}

TEST_F(PassRoutineTest, TheRoutineWaitsForTheSplashView) {
    Game::UI::SplashScreenHudView::SetIsSplashScreenOn(true);
    Start("{\"Cash\":100,\"Hotel\":2}", 0);
    Frames(8);
    EXPECT_EQ(gm->Model->LoadPassInitDate(), 0);
    Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
    Frames(5);  // it looks again each second
    EXPECT_EQ(gm->Model->LoadPassInitDate(), kToday);
}

// The pass points as the pass button shows them, over the shipped table (30 levels, 10 points a
// level to 100, then more): the level reached, the slider toward the next, the flash, and the badge
// while a reached level's reward waits.
TEST_F(PassRoutineTest, PassPointsShowTheLevelReachedTheSliderAndTheBadge) {
    Orl::Config::ConfigManager::Init();
    struct Tables {
        ~Tables() { Orl::Config::ConfigManager::Clear(); }
    } tables;
    auto* hub = Platform::GameObject::Create("Notices")->AddComponent<Game::UI::NoticeManager>();
    Start("{\"Cash\":100,\"Hotel\":2}", 0);
    Frames(1);
    auto* icon = screen->Layout()->_passIconController.Get();
    ASSERT_NE(icon, nullptr) << "the shipped screen has the pass icon on its pass button";
    const auto& pass = Orl::Config::ConfigManager::ConfigPass;
    const int last = static_cast<int>(pass.Records().size());
    ASSERT_GE(last, 3);
    const int top = pass.GetByLevel(last)->CumReq;
    struct Case {
        int points;
        std::string level;
        float slider;
        bool flash;
    } cases[] = {
        {15, "1", 0.5f, true},  // half way from level 1 to 2
        {20, "2", 0.f, true},   // exactly at level 2's total
        {top - 1, std::to_string(last - 1), 1.f - 1.f / pass.GetByLevel(last)->Requirement, true},
        {top, std::to_string(last), 1.f, false},  // the last level: full, no flash
        {top + 50, std::to_string(last), 1.f, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.points);
        hub->TriggerEvent(Game::UI::Notice::PassLevelUp, 0);
        screen->FireEffectsAddPassProgress(k.points - 5, 5);
        EXPECT_EQ(icon->_txtLevel.Get()->text(), k.level);
        EXPECT_NEAR(icon->FillTarget(), k.slider, 1e-4);
        Frames(4);  // the fill takes half a second
        EXPECT_FALSE(icon->IsFilling());
        EXPECT_NEAR(icon->Fill(), k.slider, 1e-4);
        EXPECT_EQ(icon->IsFlashing(), k.flash);
        EXPECT_TRUE(hub->IsNoticeEnable(Game::UI::Notice::PassLevelUp)) << "nothing is claimed yet";
        Frames(4);
    }
    // Below the first level's total nothing is reached, so nothing waits (the slider stays put).
    hub->TriggerEvent(Game::UI::Notice::PassLevelUp, 0);
    screen->Pass().ShowPassProgress(pass.GetByLevel(1)->CumReq - 1);
    EXPECT_FALSE(hub->IsNoticeEnable(Game::UI::Notice::PassLevelUp));
    // Every free level claimed and no premium pass: nothing waits.
    std::string claimed;
    for (int l = 1; l <= last; ++l) claimed += (l > 1 ? "_" : "") + std::to_string(l);
    gm->Model->SavePassListRewardClaimedFree(claimed);
    hub->TriggerEvent(Game::UI::Notice::PassLevelUp, 0);
    screen->Pass().ShowPassProgress(top);
    EXPECT_FALSE(hub->IsNoticeEnable(Game::UI::Notice::PassLevelUp));
    // With the premium pass bought, its unclaimed levels light the badge again.
    gm->Model->SavePassPremiumPurchased(true);
    screen->Pass().ShowPassProgress(top);
    EXPECT_TRUE(hub->IsNoticeEnable(Game::UI::Notice::PassLevelUp));
}

TEST_F(PassRoutineTest, ASliderGoingBackFillsUpFirstThenFromEmpty) {
    Platform::Application::SetHeadlessFrameStep(0.05);
    auto* icon =
        Platform::GameObject::Create("Icon")->AddComponent<Game::LiveOps::MoorvalePassIconController>();
    icon->SetSlider(0.8f, false);
    Frames(20);
    ASSERT_NEAR(icon->Fill(), 0.8f, 1e-4);
    icon->SetSlider(0.2f, true);
    float highest = 0;
    while (icon->IsFilling()) {
        Frames(1);
        highest = std::max(highest, icon->Fill());
    }
    EXPECT_NEAR(highest, 1.f, 0.05f) << "a passed level fills up to full first";
    EXPECT_NEAR(icon->Fill(), 0.2f, 1e-4);
    EXPECT_TRUE(icon->IsFlashing());
    Frames(20);
    EXPECT_FALSE(icon->IsFlashing());
}

}  // namespace
