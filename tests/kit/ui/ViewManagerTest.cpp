/*
 * Checks how a UIViewManager switches between two named views that fade in for 0.2 s and out for
 * 0.1 s. Build makes the views with their canvases off and adds the manager on top; the tests then
 * ask for views by name, let frames pass and look at the visibility states, the history of shown
 * names and what a raycast hits.
 */
#include <gtest/gtest.h>

#include "kit/ui/UIView.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIView;
using Dask::UI::UIViewController;
using Dask::UI::UIViewManager;
using Dask::UI::VisibilityState;

namespace {

class ViewManager : public UITest::UIFixture {
protected:
    // The order matters to what each component finds: a view is added after its controller has its
    // name and fades, and the manager only when both views are in place beneath it.
    UIViewManager* Build() {
        auto* root = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Views");
        for (const char* name : {"GamePlay", "RoomUpgrade"}) {
            auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>(name, root->transform());
            go->AddComponent<Platform::UI::Canvas>()->SetEnabled(false);
            // Gives the view a graphic that a raycast can hit, which the tap test needs.
            go->AddComponent<Platform::UI::Image>();
            auto* c = go->AddComponent<UIViewController>();
            c->ViewName = name;
            c->ShowBehavior.Animation.Fade.Enabled = true;
            c->ShowBehavior.Animation.Fade.Duration = 0.2f;
            c->HideBehavior.Animation.Fade.Enabled = true;
            c->HideBehavior.Animation.Fade.Duration = 0.1f;
            go->AddComponent<UIView>();
        }
        return root->AddComponent<UIViewManager>();
    }
};

TEST_F(ViewManager, OneViewAtATimeAndItsNameOnTheStack) {
    auto* views = Build();
    auto* game = views->GetViewByName<UIView>("GamePlay");
    auto* room = views->GetViewByName<UIView>("RoomUpgrade");
    ASSERT_NE(game, nullptr);
    views->ShowView("GamePlay");
    // 0.3 s covers the 0.2 s show and also the 0.1 s hide of the view being replaced.
    Seconds(0.3);
    EXPECT_EQ(game->VisibilityState(), VisibilityState::Shown);
    EXPECT_TRUE(game->IsVisible());
    views->ShowView("RoomUpgrade");
    Seconds(0.3);
    EXPECT_EQ(room->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(game->VisibilityState(), VisibilityState::Hidden);
    EXPECT_FALSE(game->IsVisible()) << "its canvas is off though its object is active";
    views->ShowView("GamePlay", nullptr, true);  // a back step is not pushed
    Seconds(0.3);
    // Three shows leave two names, because the third was a back step.
    EXPECT_EQ(views->LastShownView(), (std::vector<std::string>{"GamePlay", "RoomUpgrade"}));

    // A view shown while it hides stops the hide and shows from the start.
    views->HideView("GamePlay");
    // No frame passes between the two calls, so the hide has only just begun when the show
    // arrives.
    views->ShowView("GamePlay");
    Seconds(0.3);
    EXPECT_EQ(game->VisibilityState(), VisibilityState::Shown);
    EngineTest::LogCapture log;
    // An unknown name gives null and a log line, not an exception.
    EXPECT_EQ(views->ShowView("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("No ViewController with name Nope"));
}

TEST_F(ViewManager, AViewThatComesBackTakesTapsOnlyOnceItsShowHasCompleted) {
    // Fixes the screen size so that the point (400, 300) used below is its middle.
    Platform::Screen::SetResolution(800, 600, false);
    auto* views = Build();
    auto* game = views->GetViewByName<UIView>("GamePlay");
    // Casts anew at each call, so the answer reflects the state at that moment.
    auto hit = [] { return Platform::UI::EventSystem::current().Raycast({400, 300}); };
    views->ShowView("GamePlay");
    Seconds(0.3);
    EXPECT_EQ(hit(), game->gameObject());
    views->ShowView("RoomUpgrade");
    Seconds(0.3);
    EXPECT_FALSE(game->GraphicRaycaster()->enabled()) << "a completed hide switches it off";

    views->ShowView("GamePlay");
    // Half of the 0.2 s fade. The state is asserted next because the checks after it mean
    // something only in the middle of a show.
    Seconds(0.1);
    ASSERT_EQ(game->VisibilityState(), VisibilityState::Showing);
    EXPECT_TRUE(game->Canvas()->enabled()) << "it draws while it comes back";
    EXPECT_NE(hit(), game->gameObject()) << "but takes no tap yet";
    // Now 0.3 s since the call, past the end of the fade.
    Seconds(0.2);
    EXPECT_EQ(game->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(hit(), game->gameObject());
}

}  // namespace
