// Hotel progress: the level view's budget per level, and the progress module raising the world's
// level one step per grant when the budget is reached, never past the number of areas + 1.
#include <gtest/gtest.h>

#include "game/level/characters/CameraController.h"
#include "game/level/places/LevelView.h"
#include "game/level/places/modules/UINotificationModule.h"
#include "game/level/places/modules/UISpritesModule.h"
#include "game/web3/SEIWalletManager.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/TweenManager.h"
#include "tests/game/level/LevelFixture.h"
#include "tests/game/progression/PrestigeSupport.h"

using namespace Game::Level;

namespace {

// The module gets no view here, so grants change the saved progress and level with no icons
// flying.
class HotelProgressTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        level = Platform::GameObject::Create("Level")->AddComponent<LevelView>();
        // Installed before the injection below, since the module takes its budgets from the level
        // view found through the context.
        context->Install(level);
        module = std::make_unique<UISpritesModule>(nullptr);
        Injection::Injector injector(*context);
        injector.Inject(module.get());
        module->Initialize();
    }
    void TearDown() override {
        // The module goes first, while the level view and the game manager it works with still
        // exist.
        module->Dispose();
        module.reset();
        Platform::Object::DestroyImmediate(level->gameObject());
        LevelFixture::TearDown();
    }
    // Nothing is written here directly: the module listens to this event and updates the model
    // before the call returns, so tests can check the result without running a frame.
    void Grant(int points) {
        gm->FireAddGameProgress({}, points, Game::ProgressActionType::RoomUnlock, "room_1_area_1");
    }

    LevelView* level = nullptr;
    std::unique_ptr<UISpritesModule> module;
};

// MaxProgress adds the rewards of every level up to the one asked: 0 gives 0, 2 gives 10 + 20 =
// 30, and 7, beyond the last, gives the full 60. Three areas make four levels, because the world
// starts at level 1 and each area adds one.
TEST(LevelViewBudget, SumsTheLevelsUpToTheOneAskedAndRefusesCallerErrors) {
    auto* view = Platform::GameObject::Create("L")->AddComponent<LevelView>();
    for (int a : {1, 2, 3}) view->AddLvl(a);
    view->AddReward(1, 10);
    view->AddReward(2, 20);
    view->AddReward(3, 30);
    EXPECT_EQ(view->MaxProgress(0), 0);
    EXPECT_EQ(view->MaxProgress(2), 30);
    EXPECT_EQ(view->MaxProgress(7), 60);
    EXPECT_EQ(view->MaxLevels(), 4);
    // Adding a level twice and rewarding a level that was never added are refused with different
    // exception types.
    EXPECT_THROW(view->AddLvl(2), std::invalid_argument);
    EXPECT_THROW(view->AddReward(9, 1), std::out_of_range);
    Platform::Object::DestroyImmediate(view->gameObject());
}

TEST_F(HotelProgressTest, OneLevelPerGrantAndNeverPastTheAreasPlusOne) {
    level->AddLvl(1);
    level->AddLvl(2);
    // These rewards make the running budgets 100 for leaving level 1 and 100 + 200 = 300 for
    // leaving level 2.
    level->AddReward(1, 100);
    level->AddReward(2, 200);
    std::vector<int> levels;
    auto onLevel = Platform::Delegate<void(int)>([&](int l) { levels.push_back(l); });
    gm->LEVEL_CHANGED() += onLevel;
    Grant(90);
    EXPECT_EQ(gm->Model->LoadLvl(), 1);
    Grant(310);  // 400: covers levels 1 and 2, but one level a grant
    EXPECT_EQ(gm->Model->LoadLvl(), 2);
    // The total of 401 was already past 300 before this point, so the smallest grant is enough to
    // take the step held back by the previous one.
    Grant(1);
    EXPECT_EQ(gm->Model->LoadLvl(), 3);
    Grant(1000);
    EXPECT_EQ(gm->Model->LoadLvl(), 3) << "two areas: at most level 3";
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    // Progress keeps counting at the top level: 90 + 310 + 1 + 1000 = 1401.
    EXPECT_EQ(gm->Model->LoadProgress(), 1401);
    Grant(0);
    Grant(-5);
    EXPECT_EQ(gm->Model->LoadProgress(), 1401) << "nothing for nothing";
    // The handler writes to a local vector while the manager lives until TearDown, so it has to be
    // removed before the test ends.
    gm->LEVEL_CHANGED() -= onLevel;
}

TEST_F(HotelProgressTest, EachGrantReportsBothWorldsPrestigeLevelsToTheWalletQuests) {
    PrestigeTest::PlacedPrestigeManager prestige([this] { return gm.get(); });
    using Game::Web3::SEIWalletManager;
    using Orl::Config::QuestProp;
    // The hotel entries are filled in after the module was initialised, so the quest values depend
    // on the configuration being read at the time of the grant.
    config.Hotels.resize(2);
    config.Hotels[0].SceneIndex = 1;
    config.Hotels[0].LevelCount = 5;
    config.Hotels[1].SceneIndex = 2;
    config.Hotels[1].LevelCount = 4;
    ASSERT_EQ(gm->Model->Hotel, 1);
    gm->Model->SetPrestigeResetTimes(1, 1);
    level->AddLvl(1);
    // This view has three levels while the configuration says five. The expected 2 + 5 = 7
    // therefore shows that a reset is worth the configured LevelCount and not the view's own
    // count, which would give 5.
    level->AddLvl(2);
    level->AddReward(1, 10);
    Grant(10);
    ASSERT_EQ(gm->Model->LoadLvl(), 2);
    EXPECT_EQ(SEIWalletManager::QuestProgress(QuestProp::FullyUpgradeWorld_1), 2 + 5)
        << "level 2 after one reset";
    EXPECT_EQ(SEIWalletManager::QuestProgress(QuestProp::FullyUpgradeWorld_2), 1) << "world 2 untouched";
}

TEST_F(HotelProgressTest, ALevelCountThatDiffersFromTheWorldsLevelsIsReported) {
    level->AddLvl(1);
    level->AddLvl(2);  // three levels
    config.Hotels.resize(1);
    config.Hotels[0].SceneIndex = 1;
    for (int count : {3, 10}) {
        config.Hotels[0].LevelCount = count;
        // A new capture for each count, so the warning from one round cannot satisfy the check of
        // another.
        LevelTest::LogCapture log;
        // The comparison is made in Initialize, and the fixture's module ran that before any level
        // was added, so a second module is started here.
        UISpritesModule again(nullptr);
        Injection::Injector injector(*context);
        injector.Inject(&again);
        again.Initialize();
        EXPECT_EQ(log.Has("configured with 10 levels but has 3"), count == 10);
        again.Dispose();
    }
}

// Adding 50 to one below the largest int would overflow; the sum is held at the maximum instead.
TEST_F(HotelProgressTest, ProgressNeverWraps) {
    level->AddLvl(1);
    gm->Model->SaveProgress(std::numeric_limits<int>::max() - 1);
    Grant(50);
    EXPECT_EQ(gm->Model->LoadProgress(), std::numeric_limits<int>::max());
}

}  // namespace

namespace {

// The icon flight and the level-needed bubbles on the real templates, with the engine's frames.
class ProgressEffectsTest : public LevelTest::LevelFixture {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Platform::Application::ResetForTests();
        LevelFixture::SetUp();
        Dask::UI::UIInputBlockingPanel::ResetForTests();
        root = Platform::GameObject::Create("GameView");
        level = root->AddComponent<LevelView>();
        level->AddLvl(1);
        // The grants in these tests total at most 9 points, far below 100, so no level change
        // mixes with the effects.
        level->AddReward(1, 100);
        context->Install(level);
        target = Platform::GameObject::Create("ProgressTarget", root->transform());
        target->transform()->SetPosition({40, 900, 0});
        pool = Platform::GameObject::Create("Icons", root->transform())
                   ->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
        pool->SetPrefab(Platform::Template::Load("Prefab/UI/ProgressSprite"));
        pool->SetContent(pool->transform());
        pool->SetPoolStorage(pool->transform());
        bubbles = Platform::GameObject::Create("Bubbles", root->transform())
                      ->AddComponent<Game::UI::Pool::ComponentPoolFactory>();
        bubbles->SetPrefab(Platform::Template::Load("Prefab/UI/NotificationBubble"));
        bubbles->SetPoolStorage(bubbles->transform());
    }
    void TearDown() override {
        // A test makes only the module it needs, so either pointer may be empty. A module already
        // disposed by its test is disposed again here.
        if (sprites) sprites->Dispose();
        sprites.reset();
        if (notes) notes->Dispose();
        notes.reset();
        // Tweens move transforms under root, so they are stopped before root is destroyed.
        Platform::Tweening::TweenManager::Instance().KillAll();
        Platform::Object::DestroyImmediate(root);
        Dask::UI::UIInputBlockingPanel::ResetForTests();
        // The camera holds are static and would carry over into the next test if a flight ended
        // early or a check failed.
        CameraController::pausePan = CameraController::pauseZoom = false;
        LevelFixture::TearDown();
        Platform::Application::ResetForTests();
    }
    // The targets are set before the module is initialised. The view belongs to root and the
    // module to the fixture, which disposes it before root goes.
    UISpritesModuleView* MakeFlightView(bool withPool) {
        auto* view = root->AddComponent<UISpritesModuleView>();
        view->SetTargets(target->transform(), withPool ? pool : nullptr);
        sprites = std::make_unique<UISpritesModule>(view);
        Injection::Injector(*context).Inject(sprites.get());
        sprites->Initialize();
        return view;
    }
    // The engine step and the level timer are separate clocks. Both advance by the same dt each
    // frame, so waits and movements stay together.
    void Run(double seconds, double dt = 1.0 / 60) {
        Platform::Application::SetHeadlessFrameStep(dt);
        for (double t = 0; t < seconds; t += dt) {
            Platform::Application::Step();
            Frame(dt);
        }
    }

    Platform::GameObject* root = nullptr;
    Platform::GameObject* target = nullptr;
    LevelView* level = nullptr;
    Game::UI::Pool::ComponentPoolFactory* pool = nullptr;
    Game::UI::Pool::ComponentPoolFactory* bubbles = nullptr;
    std::unique_ptr<UISpritesModule> sprites;
    std::unique_ptr<UINotificationModule> notes;
};

TEST_F(ProgressEffectsTest, OneIconFliesPerPointAndTheInputAndCameraComeBackAfterTheFirstLands) {
    auto* view = MakeFlightView(true);
    std::vector<int> finished;
    auto onAll = Platform::Delegate<void(int)>([&](int n) { finished.push_back(n); });
    view->ON_ALL_FINISHED() += onAll;
    gm->FireAddGameProgress({}, 3, Game::ProgressActionType::RoomUnlock, "room_1_area_1");
    EXPECT_EQ(gm->Model->LoadProgress(), 3) << "the points count at once, before any icon lands";
    EXPECT_TRUE(Dask::UI::UIInputBlockingPanel::IsShowing());
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowingLoadingIcon());
    EXPECT_TRUE(CameraController::pausePan && CameraController::pauseZoom);
    // With three points the icons leave at 0, 0.1 and 0.2 s, so only one is out now and two are
    // out at 0.15 s.
    EXPECT_EQ(pool->CountInstances(), 1) << "the first icon leaves at once, the others 0.1 s apart";
    Run(0.15);
    EXPECT_EQ(pool->CountInstances(), 2);
    // This brings the time to about 1.3 s. The first icon lands at 1.1 s and the holds end at 1.2
    // s, while later icons may still be flying, which is why Displayed is only given a lower
    // bound.
    Run(1.15);  // the first has landed (0.5 s hop + 0.6 s glide) and 0.1 s passed
    EXPECT_GE(view->Displayed(), 1);
    EXPECT_FALSE(CameraController::pausePan);
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
    Run(1.0);
    // The event comes once for the whole flight and carries the number of points, not once per
    // icon.
    EXPECT_EQ(finished, (std::vector<int>{3}));
    EXPECT_EQ(view->Pending(), 0);
    EXPECT_EQ(pool->CountInstances(), 0) << "every icon is back in the pool";
    EXPECT_EQ(view->ON_ALL_FINISHED().Count(), 1) << "the module's handler went with the flight";
    view->ON_ALL_FINISHED() -= onAll;
}

TEST_F(ProgressEffectsTest, WithoutAPoolTheIconsLandUnseenAndAFlightCutShortLeavesNoHoldBehind) {
    auto* view = MakeFlightView(false);
    int finished = 0;
    auto onAll = Platform::Delegate<void(int)>([&](int) { ++finished; });
    view->ON_ALL_FINISHED() += onAll;
    gm->FireAddGameProgress({}, 4, Game::ProgressActionType::RoomUnlock, "room_1_area_1");
    // A single pooled icon needs 1.1 s to land, so finishing all four points within 0.6 s shows
    // that no flight was waited for.
    Run(0.6);
    EXPECT_EQ(finished, 1);
    view->ON_ALL_FINISHED() -= onAll;

    view->SetTargets(target->transform(), pool);
    gm->FireAddGameProgress({}, 5, Game::ProgressActionType::RoomUnlock, "room_1_area_1");
    // At 0.2 s icons are in the air and none has landed, so the input and camera holds are still
    // on when the view is switched off.
    Run(0.2);
    ASSERT_TRUE(CameraController::pausePan);
    // Deactivating the view must end the flight itself: the holds are released and the pending
    // count drops to 0 without another frame.
    view->gameObject()->SetActive(false);
    EXPECT_FALSE(CameraController::pausePan);
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
    EXPECT_EQ(view->Pending(), 0);
}

TEST_F(ProgressEffectsTest, ALevelNeededBubbleShowsTheLevelRisesAndGoesBackToThePool) {
    auto* view = root->AddComponent<UINotificationModuleView>();
    view->SetPool(bubbles);
    notes = std::make_unique<UINotificationModule>(view);
    Injection::Injector(*context).Inject(notes.get());
    notes->Initialize();
    gm->FireNotificationNeedLvl({2, 0, 5}, 3);
    gm->FireNotificationNeedLvl({8, 0, 5}, 4);
    // The list is kept in a local so the same bubble can be measured again after it rises. Once
    // the bubbles expire, Shown is asked afresh instead of reading the old pointers.
    auto shown = notes->Shown();
    ASSERT_EQ(shown.size(), 2u) << "several bubbles at once";
    EXPECT_EQ(shown[0]->LevelShown(), "3");
    EXPECT_FALSE(shown[0]->Message().empty());
    // The request was at height 0, so a bubble starts 3 units above the given point.
    EXPECT_FLOAT_EQ(shown[0]->transform()->position().y, 3.0f);
    Run(1.0);
    EXPECT_GT(shown[0]->transform()->position().y, 3.5f);
    Run(2.0);
    EXPECT_TRUE(notes->Shown().empty());
    EXPECT_EQ(bubbles->CountInstances(), 0);

    gm->FireNotificationNeedLvl({2, 0, 5}, 3);
    // Disposed while the bubble is still up: it must return to the pool at once, without waiting
    // for its animation.
    notes->Dispose();
    EXPECT_EQ(bubbles->CountInstances(), 0) << "the level's end takes every bubble down";
    gm->FireNotificationNeedLvl({2, 0, 5}, 3);
    EXPECT_EQ(bubbles->CountInstances(), 0) << "nothing listens after Dispose";
}

}  // namespace
