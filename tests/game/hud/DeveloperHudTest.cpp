// The developer panel built from its shipped template and driven through the HUD manager: what a
// non-developer device sees, what dragging and releasing the sliders saves, and typed commands.
#include <gtest/gtest.h>

#ifdef MOORVALE_DEVELOPER_BUILD
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/DeveloperHudMediator.h"
#include "game/hud/DeveloperHudView.h"
#include "game/hud/GameView.h"
#include "game/level/places/LevelView.h"
#include "game/startup/GameConstants.h"
#include "kit/core/injection/Context.h"
#include "kit/core/injection/Injector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Object.h"
#include "platform/engine/Paths.h"
#include "platform/engine/ResourceRef.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/hud/GameScreenSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

using Game::UI::DeveloperHudMediator;
using Game::UI::DeveloperHudView;

// Hands the HUD manager its views from a plain vector that the fixture fills by hand. AllHuds
// returns a reference to that vector, so the struct has to outlive whoever is still reading the
// list.
struct PanelViews : Game::UI::Hud::IHudViews {
    std::vector<Game::UI::Hud::IHud*> huds;
    const std::vector<Game::UI::Hud::IHud*>& AllHuds() const override { return huds; }
};

// Each test gets one instantiated panel, a game manager over a small saved model, and a two-level
// LevelView, all tied together through the injection context. Tests then drive the panel as a
// player would, by showing the mediator, moving sliders and invoking buttons, and check the model,
// the preferences or the log.
class DeveloperHudTest : public GameScreenTest::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        // Stored before the game manager is constructed, so the saved model is already there when
        // it starts. The reset test later checks that this same key is gone.
        Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
        config.DefaultCash = 100;
        gm = std::make_unique<Game::GameManager>(config);

        auto tpl = Platform::TemplateRef("Prefab/UI/DeveloperHud").Get();
        // Fatal, because the next statement dereferences the template.
        ASSERT_TRUE(tpl) << "the shipped template loads";
        auto* panel = Platform::Object::Instantiate(*tpl);
        view = panel->GetComponent<DeveloperHudView>();
        ASSERT_NE(view, nullptr);
        views.huds = {view};

        // Two levels with one reward each give the sliders their ranges. With this set-up the drag
        // test expects the level slider to read 1 to 3, and takes the progress maximum from
        // MaxProgress.
        auto* level = Platform::GameObject::Create("Level");
        levelView = level->AddComponent<Game::Level::LevelView>();
        levelView->AddLvl(1);
        levelView->AddReward(1, 40);
        levelView->AddLvl(2);
        levelView->AddReward(2, 60);
        gameView = Platform::GameObject::Create("GameStart")->AddComponent<Game::UI::GameView>();

        ctx.Install(gm.get(), &injector, levelView, gameView);
        ctx.InstallByType<Game::UI::Hud::IHudViews>(&views);
        ctx.InstallByType<Game::Managers::HudManager>(&hud);
        // Comes last, once the game manager, level, game view, view list and the manager itself
        // have been installed in the context that the injector works from.
        injector.Inject(&hud);
    }
    // The order matters: the panel is hidden and the queued main-thread work is run while the game
    // manager still exists, and only then is it destroyed. The cheat flag is static, so it is put
    // back to keep it from reaching the next test.
    void TearDown() override {
        hud.HideSingle();
        Platform::MainThread::Drain();
        gm.reset();
        Game::GameConstants::isOpenCheat = false;
        ShippedContentFixture::TearDown();
    }
    static bool Shown(const Platform::Handle<Platform::UI::Button>& b) {
        return b->gameObject()->activeSelf();
    }

    Game::Config::GameConfig config;
    std::unique_ptr<Game::GameManager> gm;
    Injection::Context ctx;
    // Has to stay declared after ctx, because members are initialised in declaration order and
    // this one is built from it.
    Injection::Injector injector{ctx};
    PanelViews views;
    Game::Managers::HudManager hud;
    // These three point at components created on engine objects; the fixture never deletes them
    // itself.
    DeveloperHudView* view = nullptr;
    Game::Level::LevelView* levelView = nullptr;
    Game::UI::GameView* gameView = nullptr;
};

TEST_F(DeveloperHudTest, ANonDeveloperDeviceSeesNoDestructiveButtons) {
    // Both passes use the same panel instance, so the buttons hidden for false must come back for
    // true. The flag is set before the panel is shown in each pass.
    for (bool developer : {false, true}) {
        Game::GameConstants::isOpenCheat = developer;
        hud.ShowSingle<DeveloperHudMediator>();
        EXPECT_TRUE(view->gameObject()->activeSelf());
        for (auto* b :
             {&view->AddCashButton, &view->CheatQuestButton, &view->ResetButton, &view->ClearSyncDataButton})
            EXPECT_EQ(Shown(*b), developer) << b->Get()->gameObject()->name();
        EXPECT_TRUE(Shown(view->CloseButton)) << "closing is always possible";
        view->CloseButton->onClick.Invoke();
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_EQ(hud.OpenedHud(), nullptr);
        // Runs whatever closing has queued before the next pass shows the panel again.
        Platform::MainThread::Drain();
    }
}

TEST_F(DeveloperHudTest, DraggingOnlyMovesTheTextReleasingSavesBoth) {
    auto& model = *gm->Model;
    // Kept from before the release, since the release changes the saved level to 2. The progress
    // slider's range was set for the old level, so the final progress is compared with that
    // level's maximum and not with level 2's.
    const int savedLvl = model.LoadLvl();
    hud.ShowSingle<DeveloperHudMediator>();
    EXPECT_EQ(view->LvlMinText->text(), "1");
    EXPECT_EQ(view->LvlMaxText->text(), "3");
    EXPECT_EQ(view->ProgressMinText->text(), "0");
    EXPECT_EQ(view->ProgressMaxText->text(), std::to_string(levelView->MaxProgress(savedLvl)));

    int progressEvents = 0, levelEvents = 0;
    // Counts calls and ignores the values; the pointers lead back to the two local counters.
    struct Count {
        int* p;
        int* l;
        void P(int) { ++*p; }
        void L(int) { ++*l; }
    } count{&progressEvents, &levelEvents};
    gm->PROGRESS_CHANGED() += {&count, &Count::P};
    gm->LEVEL_CHANGED() += {&count, &Count::L};

    // Setting the value stands for a drag in progress: the label follows at once, while the model
    // and the level event wait for OnPointerUp.
    view->LvlSlider->SetValue(2);
    EXPECT_EQ(view->LvlText->text(), "Level 2");
    EXPECT_EQ(model.LoadLvl(), savedLvl) << "a drag saves nothing";
    EXPECT_EQ(levelEvents, 0);

    view->ProgressSlider->SetValue(view->ProgressSlider->maxValue());
    // One release saves both sliders, so each event is expected exactly once.
    view->OnPointerUp();
    EXPECT_EQ(model.LoadLvl(), 2);
    EXPECT_EQ(model.LoadProgress(), levelView->MaxProgress(savedLvl)) << "the maximum exactly";
    EXPECT_EQ(progressEvents, 1);
    EXPECT_EQ(levelEvents, 1);
    // The game manager outlives this test body but count does not, so both handlers are removed
    // before it goes out of scope.
    gm->PROGRESS_CHANGED() -= {&count, &Count::P};
    gm->LEVEL_CHANGED() -= {&count, &Count::L};
}

TEST_F(DeveloperHudTest, TypedCommandsAndAddCashReachTheModel) {
    Game::GameConstants::isOpenCheat = true;
    auto& model = *gm->Model;
    hud.ShowSingle<DeveloperHudMediator>();
    const int clover = model.Clover;
    view->CheatCodeField->SetText("Clover 5");
    view->OnExecuteCheatCode();
    EXPECT_EQ(model.Clover, clover + 5);
    // A word in place of the number must change nothing, so the total is still the earlier clover
    // + 5.
    view->CheatCodeField->SetText("Clover five");
    view->OnExecuteCheatCode();
    EXPECT_EQ(model.Clover, clover + 5);
    const int cash = model.MoorvaleCash();
    view->AddCashButton->onClick.Invoke();
    EXPECT_EQ(model.MoorvaleCash(), cash + 10000);

    // Once hidden, the panel's buttons no longer reach this mediator.
    hud.HideSingle();
    // The button is invoked directly although the panel is hidden. A handler left attached would
    // bring the total to cash + 20000.
    view->AddCashButton->onClick.Invoke();
    EXPECT_EQ(model.MoorvaleCash(), cash + 10000);
}

TEST_F(DeveloperHudTest, ResetWipesThePreferencesAndReloadsAfterTheFrame) {
    Game::GameConstants::isOpenCheat = true;
    hud.ShowSingle<DeveloperHudMediator>();
    Platform::PlayerPrefs::SetString("SomeSetting", "1");
    // Capturing starts before the click, so that the message can be shown to be absent first and
    // present only after the drain.
    EngineTest::LogCapture log;
    view->ResetButton->onClick.Invoke();
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("SomeSetting"));
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("model"));
    EXPECT_FALSE(log.Contains("no start-up object")) << "the reload waits for the frame to end";
    Platform::MainThread::Drain();
    // No start-up object in this fixture: the reload says so instead of failing silently.
    EXPECT_TRUE(log.Contains("[DeveloperHud] no start-up object to reload the game with"));

    // With no player data in this fixture, the logged line is the evidence that the click reached
    // its handler.
    view->ClearSyncDataButton->onClick.Invoke();
    EXPECT_TRUE(log.Contains("[DeveloperHud] no player data to clear"));
}

}  // namespace
#endif
