// The game screen's pass routine over the shipped screen: a season starts when one is due in a
// world where the pass is unlocked, the button shows while it runs, the last day counts down by the
// second and is set right by the clock every minute, and the button goes when the season ends. A
// world that has not unlocked the pass starts nothing and shows nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameView.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Game::Domain::GameModel;
using Game::UI::UIElement;
using Game::UI::UIGameView;

constexpr long long kDay = 86400;
constexpr long long kToday = 20000;  // a UTC day number

class PassRoutineTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _content = Platform::Paths::ContentDir();
        Platform::Paths::SetContentDir(MOORVALE_SOURCE_DIR "/content");
        Platform::PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
        GameModel::UtcNowSeconds = [this] { return now; };
        Platform::Application::SetHeadlessFrameStep(0.25);
    }
    void TearDown() override {
        GameModel::UtcNowSeconds = nullptr;
        // The screen lets go of the level before the level goes.
        if (screen) screen->SetGameManager(nullptr);
        gm.reset();
        Platform::PlayerPrefs::SetStore(nullptr);
        Platform::Paths::SetContentDir(_content);
        EngineFixture::TearDown();
    }
    void Start(const char* model, int passStartDay) {
        Platform::PlayerPrefs::SetString("model", model);
        if (passStartDay) Platform::PlayerPrefs::SetInt("MoorvalePassInitDate", passStartDay);
        gm = std::make_unique<Game::GameManager>(config);
        gm->PASS_UPDATED() += {this, &PassRoutineTest::Heard};
        auto* go = Platform::GameObject::Create("GamePlay");
        go->SetActive(false);
        screen = go->AddComponent<UIGameView>();
        screen->SetScreenTemplate(Platform::TemplateRef("Prefab/UI/GameScreen"));
        go->SetActive(true);
        screen->SetGameManager(gm.get());
        screen->SetUp();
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
    std::filesystem::path _content;
};

TEST_F(PassRoutineTest, ADueSeasonStartsTodayInAnUnlockedWorld) {
    // World 2 has the pass whatever the progress; a pass never started is due at once.
    Start("{\"Cash\":100,\"Hotel\":2}", 0);
    Frames(1);
    EXPECT_EQ(gm->Model->LoadPassInitDate(), kToday);
    EXPECT_TRUE(ButtonOn());
    EXPECT_EQ(screen->RemainSeconds(), 7 * kDay - 3600);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back());
}

TEST_F(PassRoutineTest, TheLastDayCountsDownAndTheClockSetsItRightEveryMinute) {
    // Started six days ago: 23 h 59 min left.
    now = (kToday + 1) * kDay - (23 * 3600 + 59 * 60);
    Start("{\"Cash\":100,\"Hotel\":2}", static_cast<int>(kToday - 6));
    Frames(1);
    ASSERT_TRUE(ButtonOn());
    const long long start = screen->RemainSeconds();
    EXPECT_EQ(start, 23 * 3600 + 59 * 60);
    Seconds(10);
    EXPECT_NEAR(static_cast<double>(screen->RemainSeconds()), static_cast<double>(start - 10), 1.0);
    // The clock jumps (the device slept); the count catches up at its next minute.
    now += 600;
    Seconds(51);
    EXPECT_NEAR(static_cast<double>(screen->RemainSeconds()), static_cast<double>(start - 61 - 600), 2.0);
}

TEST_F(PassRoutineTest, TheButtonGoesWhenTheSeasonEndsAndTheNextLevelStartStartsANewOne) {
    now = (kToday + 1) * kDay - 5;  // five seconds before the season's end
    Start("{\"Cash\":100,\"Hotel\":2}", static_cast<int>(kToday - 6));
    Frames(1);
    ASSERT_TRUE(ButtonOn());
    Seconds(7);
    EXPECT_EQ(screen->RemainSeconds(), 0);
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
    EXPECT_EQ(screen->RemainSeconds(), 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(heard.back());
    EXPECT_EQ(UIGameView::PassRemainSeconds(static_cast<int>(kToday), kToday * kDay, 7), 7 * kDay);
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

}  // namespace
