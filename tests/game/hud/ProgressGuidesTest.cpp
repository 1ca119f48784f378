// The game screen's guided buttons that wait for the hotel's progress: the progress module opens
// the skill tree at its progress, the daily quests from theirs on, and the compass when the level
// reaches 3, each as the grant that gets there comes in.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/UISpritesModule.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "kit/core/timer/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Game::UI::UIElement;
using Game::UI::UIGameView;

// The guides' taps open their popups as if the UI manager had them all.
class OpensEveryPopup final : public Game::UI::IGameScreenPopups {
public:
    // Answers true whatever the name and drops the parameter, so a guide's tap goes on as after a
    // real opening though no popup exists.
    bool Open(const std::string&, Dask::UI::UIPopupParamPtr) override { return true; }
    std::string_view ImplementationName() const override { return "OpensEveryPopup"; }
};

// Grants progress through the game manager and watches which buttons of the shipped screen turn
// on. The module under test gets the manager, timer, config and level from the injection context,
// so all of them are installed before it is injected, and it is initialized last.
class ProgressGuides : public GameScreenTest::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        // While the splash flag is on, the screen's pass routine waits, so no season starts in the
        // middle of these checks.
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(true);
        UIGameView::Popups.Set(std::make_shared<OpensEveryPopup>());
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
        gm = std::make_unique<Game::GameManager>(config);
        const auto built = GameScreenTest::MakeGameScreenInViewManager(gm.get());
        views = built.views;
        screen = built.screen;
        ASSERT_NE(screen, nullptr);

        level = Platform::GameObject::Create("Level")->AddComponent<Game::Level::LevelView>();
        // Three areas with 10, 10 and 1000: the grants below add up to 66, enough to go beyond the
        // first two figures but far short of the third.
        for (int area : {1, 2, 3}) level->AddLvl(area);
        level->AddReward(1, 10);
        level->AddReward(2, 10);
        level->AddReward(3, 1000);
        context.Install(gm.get(), &timer, &config);
        context.Install(level);
        module = std::make_unique<Game::Level::UISpritesModule>(nullptr);
        Injection::Injector injector(context);
        injector.Inject(module.get());
        module->Initialize();
    }
    // The module is disposed while the manager, screen and level it works with still exist. The
    // screen then drops its pointer to the manager before the manager is destroyed.
    void TearDown() override {
        module->Dispose();
        module.reset();
        Dask::Core::Seams::ResetAll();
        Game::UI::SplashScreenHudView::SetIsSplashScreenOn(false);
        if (screen) screen->SetGameManager(nullptr);
        gm.reset();
        ShippedContentFixture::TearDown();
    }
    // Points are added to what is already there and are not a new total. Room and action stay the
    // same for each grant, so only the points differ.
    void Grant(int points) {
        gm->FireAddGameProgress({}, points, Game::ProgressActionType::RoomUnlock, "room_1_area_1");
    }

    double now = 0;
    // Reads now through the lambda. Nothing moves now here, so the timer stands at 0 and the
    // buttons open from progress, not from time passing.
    Game::Core::Timer timer{[this] { return now; }};
    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Injection::Context context;
    Platform::GameObject* views = nullptr;
    UIGameView* screen = nullptr;
    Game::Level::LevelView* level = nullptr;
    std::unique_ptr<Game::Level::UISpritesModule> module;
};

TEST_F(ProgressGuides, EachGuidedButtonOpensWithTheGrantThatReachesIt) {
    // Makes sure the view manager knows this very screen as "GamePlay"; with another screen there,
    // the checks below would watch the wrong buttons.
    ASSERT_EQ(Game::UI::UIGameViewManager::Instance()->GetViewByName<UIGameView>("GamePlay"), screen);
    for (UIElement e : {UIElement::SkillTreeBtn, UIElement::DailyQuestBtn, UIElement::CompassBtn})
        EXPECT_FALSE(screen->IsElementActive(e)) << static_cast<int>(e);

    Grant(24);  // the skill tree's progress; level 2
    EXPECT_TRUE(screen->IsElementActive(UIElement::SkillTreeBtn));
    EXPECT_FALSE(screen->IsElementActive(UIElement::CompassBtn)) << "the compass waits for level 3";

    // The total is now 25. One point is enough to lift the level from 2 to 3, so the compass opens
    // with exactly this grant.
    Grant(1);  // level 3
    ASSERT_EQ(gm->Model->LoadLvl(), 3);
    EXPECT_TRUE(screen->IsElementActive(UIElement::CompassBtn));
    EXPECT_FALSE(screen->IsElementActive(UIElement::DailyQuestBtn));

    // 24 + 1 + 41 = 66.
    Grant(41);  // 66: the daily quests' progress
    EXPECT_TRUE(screen->IsElementActive(UIElement::DailyQuestBtn));
}

}  // namespace
