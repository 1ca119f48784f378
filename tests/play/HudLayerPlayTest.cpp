// The HUD layer of the real start-up scene: the splash view holds the features back until the first
// level is in play; the hotels list and the small HUDs come from their templates and open through the
// HUD manager over the running level (the list fills one slot per world, the current one marked and a
// world out of reach greyed); each closes by its own button.
#include <gtest/gtest.h>

#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/ui/HudManager.h"
#include "game/hud/DeveloperHudView.h"
#include "game/hud/GamePlayHudMediator.h"
#include "game/hud/GamePlayHudView.h"
#include "game/hud/GameView.h"
#include "game/hud/HotelsHudMediator.h"
#include "game/hud/SmallHudMediators.h"
#include "game/hud/TutorialHand.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIViewName.h"
#include "game/startup/GameConstants.h"
#include "game/states/GameStateManager.h"
#include "kit/ui/UIManager.h"
#include "kit/ui/UIMessageBox.h"
#include "platform/engine/SystemInfo.h"
#include "platform/render/Image.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Sprite.h"
#include "tests/play/BootSupport.h"

namespace {

using namespace Game::UI;

class HudLayerPlay : public PlayTest::BootFixture {
protected:
    std::shared_ptr<Game::GameManager> Gm() const { return Game::States::GamePlayState::gameManager.lock(); }
    void BootToPlay() {
        start = Boot();
        EXPECT_TRUE(SplashScreenHudView::IsSplashScreenOn()) << "the splash view is up from start-up";
        ASSERT_TRUE(RunUntil([&] { return start->CurrentStateName() == "GamePlayState" && Gm(); }));
        RunFrames(60);
        OkMessageBoxes(30);
    }
    template <class T>
    T* View() const {
        return Platform::FindObjectOfType<T>(true);
    }
    Game::Managers::HudManager& Huds() const { return *Game::States::GamePlayState::hudManager; }

    Game::GameStartBehaviour* start = nullptr;
};

TEST_F(HudLayerPlay, HotelsListFillsOneSlotPerWorldFromItsTemplate) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    BootToPlay();
    EXPECT_FALSE(SplashScreenHudView::IsSplashScreenOn()) << "the splash view is down once the level plays";
    auto* view = View<HotelsHudView>();
    ASSERT_NE(view, nullptr) << "the hotels list is in the HUD layer";
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "nothing opens it at start";

    Huds().ShowAdditional<HotelsHudMediator>();
    RunFrames(30);
    ASSERT_TRUE(view->gameObject()->activeInHierarchy());
    auto* list = view->SlotListView.Get();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->itemCount(), 3);
    auto slot = [&](int i) {
        auto* row = list->GetShownItem(i);
        return row ? row->GetComponent<HotelSlotView>() : nullptr;
    };
    for (int i = 0; i < 3; ++i) ASSERT_NE(slot(i), nullptr) << "slot " << i << " in sight";
    EXPECT_EQ(slot(0)->Label()->text(), "Moorvale Springs");
    EXPECT_TRUE(slot(0)->YouAreHere()->activeSelf()) << "world 1 is where the player is";
    EXPECT_FALSE(slot(0)->Star()->activeSelf());
    EXPECT_FALSE(slot(1)->YouAreHere()->activeSelf());
    EXPECT_TRUE(slot(1)->PrestigeHolder()->activeSelf());
    EXPECT_EQ(slot(1)->LevelText()->text(), "1");
    ASSERT_NE(slot(1)->Icon()->sprite(), nullptr);
    EXPECT_NE(slot(1)->Icon()->sprite()->name().find("_grey"), std::string::npos)
        << "world 2 is out of reach: its picture is grey";
    EXPECT_EQ(slot(0)->Icon()->sprite()->name().find("_grey"), std::string::npos);
    const auto& grey = slot(1)->Icon()->sprite()->texture();
    ASSERT_TRUE(grey && !grey->Empty());
    int coloured = 0, visible = 0;
    for (int y = 0; y < grey->Height(); ++y)
        for (int x = 0; x < grey->Width(); ++x) {
            const auto c = grey->At(x, y);
            visible += c.a > 0;
            coloured += c.r != c.g || c.g != c.b;
        }
    EXPECT_GT(visible, 0);
    EXPECT_EQ(coloured, 0) << "every pixel of the copy is grey";
    EXPECT_TRUE(slot(2)->LevelText()->text().empty()) << "world 3 is coming soon";

    view->CloseButton.Get()->onClick.Invoke();
    RunFrames(2);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

// A caller that opens the list as the level starts (from the state change, as the play state's own
// start-up would): the grey copy is made on a worker while the loading state that switched to play
// goes away. It must still reach the slot, and be drawn as a picture, not as the bare white image.
TEST_F(HudLayerPlay, HotelsListOpenedAsTheLevelStartsDrawsTheLockedWorldGrey) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    start = Boot();
    ASSERT_TRUE(RunUntil([&] { return start->Context() != nullptr; }));
    struct Opener {
        int opened = 0;
        void OnStateChanged(Game::States::GameState* state) {
            if (!dynamic_cast<Game::States::GamePlayState*>(state)) return;
            Game::States::GamePlayState::hudManager->ShowAdditional<HotelsHudMediator>();
            ++opened;
        }
    } opener;
    auto& states = start->Context()->Get<Game::States::GameStateManager>();
    states.CHANGE_STATE() += {&opener, &Opener::OnStateChanged};
    ASSERT_TRUE(RunUntil([&] { return opener.opened > 0; }));
    states.CHANGE_STATE() -= {&opener, &Opener::OnStateChanged};
    auto* list = View<HotelsHudView>()->SlotListView.Get();
    ASSERT_NE(list, nullptr);
    auto* row = list->GetShownItem(1);
    ASSERT_NE(row, nullptr);
    auto* slot = row->GetComponent<HotelSlotView>();
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto& s = slot->Icon()->sprite();
            return s && s->name().find("_grey") != std::string::npos;
        },
        600, 10))
        << "the grey copy of world 2's picture never reached its slot";

    if (!Platform::SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    RunFrames(60);
    OkMessageBoxes(30);
    Platform::SceneRenderer renderer;
    Platform::Image frame(Platform::Screen::width(), Platform::Screen::height());
    renderer.Draw(frame);
    Platform::Vector3 corners[4];
    slot->Icon()->rectTransform()->GetWorldCorners(corners);
    // Screen points are bottom-up, the frame's rows top-down; the copy is a grey picture on a clear
    // ground, so its middle third holds grey texels of the picture and none of the white image.
    const int x0 = static_cast<int>(corners[0].x), x1 = static_cast<int>(corners[2].x);
    const int y0 = frame.Height() - 1 - static_cast<int>(corners[2].y);
    const int y1 = frame.Height() - 1 - static_cast<int>(corners[0].y);
    ASSERT_GT(x1 - x0, 6);
    ASSERT_GT(y1 - y0, 6);
    int white = 0, grey = 0, coloured = 0;
    for (int y = y0 + (y1 - y0) / 3; y < y1 - (y1 - y0) / 3; ++y)
        for (int x = x0 + (x1 - x0) / 3; x < x1 - (x1 - x0) / 3; ++x) {
            const auto c = frame.At(x, y);
            if (c.r > 250 && c.g > 250 && c.b > 250)
                ++white;
            else if (std::abs(c.r - c.g) <= 2 && std::abs(c.g - c.b) <= 2)
                ++grey;
            else
                ++coloured;
        }
    EXPECT_GT(grey, white) << "the locked world's picture is drawn grey, not as a white square";
    EXPECT_EQ(coloured, 0) << "nothing of the coloured picture shows through";
}

#ifdef MOORVALE_DEVELOPER_BUILD
// The top bar's developer button shows only with developer rights, and its tap opens the panel as
// the single HUD; without the rights the button stays hidden and a tap opens nothing.
TEST_F(HudLayerPlay, TheDeveloperButtonOpensThePanelOnlyWithDeveloperRights) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    Game::GameConstants::isOpenCheat = false;
    BootToPlay();
    auto* hud = View<GamePlayHudView>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->DeveloperButton(), nullptr) << "the top bar holds the developer button";
    EXPECT_NE(hud->HotelsButton(), nullptr);
    ASSERT_NE(hud->GameScreen(), nullptr);
    auto* panel = View<DeveloperHudView>();
    ASSERT_NE(panel, nullptr) << "a developer build carries the panel";
    for (const bool developer : {false, true}) {
        Game::GameConstants::isOpenCheat = developer;
        // The button's visibility is decided when the HUD shows.
        Huds().HideAdditional<Game::UI::GamePlayHudMediator>();
        Huds().ShowAdditional<Game::UI::GamePlayHudMediator>();
        RunFrames(2);
        EXPECT_EQ(hud->DeveloperButton()->activeSelf(), developer);
        hud->GameScreen()->Buttons().OnClickDeveloper();
        RunFrames(2);
        EXPECT_EQ(panel->gameObject()->activeInHierarchy(), developer)
            << (developer ? "developer" : "player");
    }
    Game::GameConstants::isOpenCheat = false;
}
#endif

// Guides of the game screen queue on the hand's stack: the last pushed shows first, completing it
// runs its callback and brings the next; hiding keeps the queue and always gives the stick back.
TEST_F(HudLayerPlay, QueuedHandGuidesShowLastPushedFirstAndEachCompletionBringsTheNext) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    // A player past the tutorial: nothing else moves the hand meanwhile.
    for (int i = 0; i < 13; ++i) Platform::PlayerPrefs::SetInt("TutorialState_" + std::to_string(i), 1);
    Platform::PlayerPrefs::SetInt("CurrentTutorialState", 12);
    BootToPlay();
    ASSERT_TRUE(TutorialHand::IsInstanceValid());
    auto* hand = TutorialHand::Instance();
    auto* joystick = View<GameView>()->Joystick();
    ASSERT_NE(joystick, nullptr);
    hand->Hide();
    hand->Remove();  // an empty queue: nothing happens
    EXPECT_FALSE(hand->IsActive());
    auto target = [](const char* name, Platform::Vector3 at) {
        auto* rect = Platform::GameObject::CreateWith<Platform::UI::RectTransform>(name)
                         ->GetComponent<Platform::UI::RectTransform>();
        rect->SetPosition(at);
        return rect;
    };
    auto* a = target("GuideA", {100, 200, 0});
    auto* b = target("GuideB", {300, 600, 0});
    std::vector<std::string> done;
    const std::string gamePlay = ToString(UIViewName::GamePlay);
    hand->PushToStack(
        a, 1, 1, [&] { done.push_back("A"); }, 0, 0, gamePlay);
    hand->PushToStack(
        b, 1, 1, [&] { done.push_back("B"); }, 0, 0, gamePlay);
    auto near = [](Platform::Vector2 p, Platform::Vector2 q) {
        return std::abs(p.x - q.x) < 1 && std::abs(p.y - q.y) < 1;
    };
    const auto screenA = Dask::UI::UIManager::WorldToScreen(a->position());
    const auto screenB = Dask::UI::UIManager::WorldToScreen(b->position());
    Platform::Async::Forget(hand->ShowFirstInLine());
    ASSERT_TRUE(RunUntil([&] { return hand->IsActive(); }, 200));
    EXPECT_TRUE(near(hand->ScreenPoint(), screenB)) << "the last pushed guide shows first";

    joystick->SetEnabled(false);
    hand->OnClickCompleteHandTut();
    EXPECT_EQ(done, std::vector<std::string>{"B"});
    EXPECT_TRUE(joystick->enabled()) << "completing a guide gives the stick back";
    ASSERT_TRUE(RunUntil([&] { return hand->IsActive(); }, 200));
    EXPECT_TRUE(near(hand->ScreenPoint(), screenA)) << "then the one pushed before it";

    hand->Hide();
    EXPECT_EQ(hand->QueuedGuides(), 1u) << "hiding keeps the queue";
    joystick->SetEnabled(false);
    hand->Hide();
    EXPECT_TRUE(joystick->enabled()) << "hiding a hidden hand still gives the stick back";
    hand->Remove();
    EXPECT_EQ(done, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(hand->QueuedGuides(), 0u);
    hand->Hide();
}

TEST_F(HudLayerPlay, SmallHudsOpenFromTheSceneAndCloseByTheirButtons) {
    Platform::PlayerPrefs::SetString("model", "{\"Cash\":100,\"Hotel\":1}");
    BootToPlay();
    auto gm = Gm();
    ASSERT_NE(gm, nullptr);

    auto* cash = View<NotEnoughCashHudView>();
    ASSERT_NE(cash, nullptr);
    for (bool byGetCash : {false, true}) {
        Huds().ShowAdditional<NotEnoughCashHudMediator>();
        RunFrames(2);
        ASSERT_TRUE(cash->gameObject()->activeInHierarchy());
        (byGetCash ? cash->GetCashButton : cash->CloseButton).Get()->onClick.Invoke();
        RunFrames(2);
        EXPECT_FALSE(cash->gameObject()->activeSelf()) << (byGetCash ? "get cash" : "close");
    }

    auto* levelUp = View<LevelUpHudView>();
    ASSERT_NE(levelUp, nullptr);
    const auto before = gm->Model->MoorvaleCash();
    Huds().ShowAdditional<LevelUpHudMediator>();
    RunFrames(2);
    EXPECT_EQ(levelUp->LevelText.Get()->text(), std::to_string(gm->Model->LoadLvl()));
    levelUp->CloseButton.Get()->onClick.Invoke();
    RunFrames(2);
    EXPECT_EQ(gm->Model->MoorvaleCash(), before + LevelUpHudMediator::kCloseReward);
    EXPECT_FALSE(levelUp->gameObject()->activeSelf());

    auto* settings = View<SettingsHudView>();
    ASSERT_NE(settings, nullptr);
    Huds().ShowAdditional<SettingsHudMediator>();
    RunFrames(2);
    ASSERT_TRUE(settings->gameObject()->activeInHierarchy());
    settings->CloseButton.Get()->onClick.Invoke();
    RunFrames(2);
    EXPECT_FALSE(settings->gameObject()->activeSelf());
}

}  // namespace
