// The game screen as a view of the UI framework: shown and hidden by name through the game's view
// manager, it brings the tutorial hand's queued guide along and sends the hand away when it goes;
// the current view is the last one shown, which a hide does not change.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/hud/TutorialHand.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "tests/game/hud/GameScreenSupport.h"

namespace {

using Game::UI::TutorialHand;
using Game::UI::UIGameView;
using Game::UI::UIGameViewManager;
using Game::UI::UIViewName;

class GameScreenView : public GameScreenTest::ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        UIGameViewManager::ResetForTests();
        TutorialHand::ResetForTests();
        Platform::Application::SetHeadlessFrameStep(0.05);
        // The views as the start-up scene holds them, with a second full-screen view beside the
        // game screen.
        const nlohmann::json views = {
            {"root",
             {{"name", "Views"},
              {"components", {{{"type", "UIViewManager"}}, {{"type", "UIGameViewManager"}}}},
              {"children",
               {{{"name", "GamePlay"},
                 {"active", false},
                 {"transform", "RectTransform"},
                 {"components",
                  {GameScreenTest::GameScreenController(),
                   {{"type", "UIGameView"}, {"fields", {{"_screen", "Prefab/UI/GameScreen"}}}}}}},
                {{"name", "RoomUpgrade"},
                 {"active", false},
                 {"transform", "RectTransform"},
                 {"components",
                  {{{"type", "UIViewController"},
                    {"fields",
                     {{"ViewName", "RoomUpgrade"},
                      {"DeactiveObjectWhenHide", true},
                      {"ShowBehavior", {{"InstantAnimation", true}}},
                      {"HideBehavior", {{"InstantAnimation", true}}}}}},
                   {{"type", "UIView"}}}}}}}}}};
        const nlohmann::json hand = {
            {"root",
             {{"name", "TutorialHand"},
              {"transform", "RectTransform"},
              {"components", {{{"type", "TutorialHand"}, {"fields", {{"_hand", {{"ref", 2}}}}}}}},
              {"children",
               {{{"name", "Hand"}, {"id", 2}, {"transform", "RectTransform"}, {"active", false}}}}}}};
        auto viewsTemplate = Platform::Template::FromJson(views, "views");
        auto handTemplate = Platform::Template::FromJson(hand, "hand");
        ASSERT_TRUE(viewsTemplate && handTemplate);
        auto* root = Platform::Object::Instantiate(*viewsTemplate);
        Platform::Object::Instantiate(*handTemplate);
        manager = root->GetComponent<UIGameViewManager>();
        screen = manager->GetViewByName<UIGameView>("GamePlay");
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(TutorialHand::IsInstanceValid());
        guideTarget = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Guide")
                          ->GetComponent<Platform::UI::RectTransform>();
    }
    void TearDown() override {
        UIGameViewManager::ResetForTests();
        TutorialHand::ResetForTests();
        ShippedContentFixture::TearDown();
    }
    bool HandShown() const { return TutorialHand::Instance()->IsActive(); }
    // Long enough for a queued guide to show: the hand waits a second once the screen is in front.
    void Wait() { Frames(40); }

    UIGameViewManager* manager = nullptr;
    UIGameView* screen = nullptr;
    Platform::UI::RectTransform* guideTarget = nullptr;
};

TEST_F(GameScreenView, ShowingAndHidingTheScreenBringsAndSendsAwayTheHandAndSetsTheCurrentView) {
    EXPECT_EQ(manager->GetCurrentView(), "") << "before any view was shown";
    EXPECT_EQ(manager->GetViewByName<UIGameView>("RoomUpgrade"), nullptr) << "a view, but not the screen";
    TutorialHand::Instance()->PushToStack(guideTarget, 1, 1, {}, 90, 0, "GamePlay");

    manager->ShowView(UIViewName::GamePlay);
    EXPECT_EQ(manager->GetCurrentView(), "GamePlay");
    EXPECT_TRUE(manager->IsViewVisible(UIViewName::GamePlay));
    Wait();
    EXPECT_TRUE(HandShown()) << "the screen's showing brings its first queued guide";

    manager->HideView(UIViewName::GamePlay);
    EXPECT_FALSE(HandShown()) << "the screen's hiding sends the hand away";
    EXPECT_FALSE(manager->IsViewVisible(UIViewName::GamePlay));
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(manager->GetCurrentView(), "GamePlay") << "a hide pops nothing";
    EXPECT_EQ(TutorialHand::Instance()->QueuedGuides(), 1u) << "the guide waits for the next showing";

    manager->ShowView(UIViewName::GamePlay);
    Wait();
    EXPECT_TRUE(HandShown());

    // Another view in front: the screen hides by the framework, hand and all.
    manager->ShowView(UIViewName::RoomUpgrade);
    EXPECT_EQ(manager->GetCurrentView(), "RoomUpgrade");
    EXPECT_FALSE(manager->IsViewVisible(UIViewName::GamePlay));
    EXPECT_FALSE(HandShown());
    Wait();
    EXPECT_FALSE(HandShown()) << "the guide is for the game screen, which is not in front";

    manager->ShowView(UIViewName::GamePlay);
    EXPECT_EQ(manager->GetCurrentView(), "GamePlay");
    EXPECT_FALSE(manager->IsViewVisible(UIViewName::RoomUpgrade));
    Wait();
    EXPECT_TRUE(HandShown());
}

}  // namespace
