/*
 * Follows popups from the static UIManager calls through the manager's states, hooks, events and
 * sounds. A show waits one frame, animates as Showing and ends as Shown; a hide starts within the
 * call and ends as Hidden, with the popup kept for the next show. The events list records what the
 * manager announces, while RecordingPopup::hooks records what the popup itself is told, so the
 * tests can compare both orders. The last part covers the back key, which closes the top popup or,
 * with none open, asks whether to quit.
 */
#include <gtest/gtest.h>

#include "kit/ui/BackButtonController.h"
#include "kit/ui/UIMessageBox.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/EventSystem.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIManager;
using Dask::UI::VisibilityState;
using UITest::RecordingPopup;

// Lets a template name this type as a string, as the JSON of the Bare template does below.
REGISTER_COMPONENT(RecordingPopup);

namespace {

using Hooks = std::vector<std::string>;

// Both templates are only added here; a popup is made from one when it is first shown.
class PopupLifecycle : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Add("Sample", UITest::PopupTemplate("Sample"));
        Add("Other", UITest::PopupTemplate("Other"));
    }
};

TEST_F(PopupLifecycle, ShowsAfterOneFrameIsShownAfterItsAnimationAndHidesAgain) {
    ASSERT_TRUE(UIManager::ShowPopup("Sample"));
    // The manager announces the show within the call, a frame before the popup itself leaves
    // Hidden.
    EXPECT_EQ(events, (Hooks{"show:Sample"}));
    EXPECT_EQ(State("Sample"), VisibilityState::Hidden) << "the show sequence waits one frame";
    Frames(1);
    EXPECT_EQ(State("Sample"), VisibilityState::Showing);
    EXPECT_EQ(Sounds("PopupShow"), 1);
    EXPECT_EQ(UIManager::GetTopVisiblePopup(), nullptr) << "listed only once it is shown";
    Seconds(0.21);
    EXPECT_EQ(State("Sample"), VisibilityState::Shown);
    EXPECT_EQ(UIManager::GetTopVisiblePopup(), Popup("Sample"));
    EXPECT_FLOAT_EQ(Popup("Sample")->Container.RectTransform.Get()->localScale().x, 1.0f);

    UIManager::HidePopup("Sample");
    EXPECT_EQ(State("Sample"), VisibilityState::Hiding) << "a hide starts within the call";
    Seconds(0.16);
    EXPECT_EQ(State("Sample"), VisibilityState::Hidden);
    EXPECT_EQ(UIManager::GetTopVisiblePopup(), nullptr);
    EXPECT_FALSE(Popup("Sample")->Canvas()->enabled()) << "hidden popups keep their object, canvas off";
    EXPECT_EQ(RecordingPopup::hooks, (Hooks{"OnShowing", "OnShown", "OnHiding", "OnHidden"}));
    // One hide gives two events: the first carries the popup's name when the hide starts, the
    // second comes later with an empty name.
    EXPECT_EQ(events, (Hooks{"show:Sample", "hide:Sample", "hide:"}));

    // Shown again from the cache: no second template copy, no second set-up.
    auto* first = Popup("Sample");
    UIManager::ShowPopup("Sample");
    Seconds(0.25);
    EXPECT_EQ(Popup("Sample"), first);
    EXPECT_EQ(State("Sample"), VisibilityState::Shown);
}

TEST_F(PopupLifecycle, SubscribersChainedThroughTheFacadeAllHearShowsAndHides) {
    Hooks heard;
    // The way a subscriber joins: take what is there, call it, then its own.
    for (const std::string tag : {"a:", "b:"}) {
        // Without an argument the accessor returns the current handler; with one it replaces it. A
        // subscriber that did not call the old handler would silence those before it. Here b calls
        // a, which calls the fixture's own, so a's entry comes before b's each time.
        auto show = ui->OnManagerShowPopup();
        ui->OnManagerShowPopup([show, tag, &heard](const std::string& n) {
            if (show) show(n);
            heard.push_back(tag + "show:" + n);
        });
        auto hide = ui->OnManagerHidePopup();
        ui->OnManagerHidePopup([hide, tag, &heard](const std::string& n) {
            if (hide) hide(n);
            heard.push_back(tag + "hide:" + n);
        });
    }
    UIManager::ShowPopup("Sample");
    Seconds(0.25);
    UIManager::HidePopup("Sample");
    Seconds(0.2);
    EXPECT_EQ(events, (Hooks{"show:Sample", "hide:Sample", "hide:"})) << "the first handler still runs";
    EXPECT_EQ(heard, (Hooks{"a:show:Sample", "b:show:Sample", "a:hide:Sample", "b:hide:Sample",
                            "a:hide:", "b:hide:"}));
}

TEST_F(PopupLifecycle, AHideAskedDuringTheShowHidesThePopup) {
    UIManager::ShowPopup("Sample");
    Seconds(0.05);
    ASSERT_EQ(State("Sample"), VisibilityState::Showing);
    // Clears the show event, so that the list holds only what the hide adds.
    events.clear();
    UIManager::HidePopup("Sample");
    EXPECT_EQ(State("Sample"), VisibilityState::Hiding);
    EXPECT_EQ(events, (Hooks{"hide:Sample"}));
    Seconds(0.3);
    EXPECT_EQ(State("Sample"), VisibilityState::Hidden) << "it never comes back as shown";
    EXPECT_EQ(UIManager::GetTopVisiblePopup(), nullptr);
    // OnShown is absent because the show was cut off before its end.
    EXPECT_EQ(RecordingPopup::hooks, (Hooks{"OnShowing", "OnHiding", "OnHidden"}));
}

TEST_F(PopupLifecycle, PopupHiddenIsToldOnlyWhenAHideReallyStarted) {
    UIManager::HidePopup("Sample");  // never shown
    UIManager::ShowPopup("Sample");
    Seconds(0.3);
    events.clear();
    UIManager::HidePopup("Sample");
    // Neither this call nor the one after the wait starts a hide, so only the first of the three
    // is announced.
    UIManager::HidePopup("Sample");  // already hiding
    Seconds(0.2);
    UIManager::HidePopup("Sample");  // already hidden
    EXPECT_EQ(events, (Hooks{"hide:Sample", "hide:"}));

    // Asked away in the frame it was asked for: nothing showed, so nothing is told.
    events.clear();
    UIManager::ShowPopup("Sample");
    // The show was already announced within its call, but its sequence still waits for the next
    // frame. The hide cancels that wait, and as no hide sequence ran there is no hide event.
    UIManager::HidePopup("Sample");
    Seconds(0.3);
    EXPECT_EQ(State("Sample"), VisibilityState::Hidden);
    EXPECT_EQ(events, (Hooks{"show:Sample"}));
}

TEST_F(PopupLifecycle, TwoShowsInOneFrameShowOnce) {
    UIManager::ShowPopup("Sample");
    UIManager::ShowPopup("Sample");
    Seconds(0.3);
    EXPECT_EQ(State("Sample"), VisibilityState::Shown);
    EXPECT_EQ(Sounds("PopupShow"), 1);
    EXPECT_EQ(RecordingPopup::hooks, (Hooks{"OnShowing", "OnShown"}));
    // The event is told once for each call, unlike the sound and the hooks, which belong to the
    // single sequence that ran.
    EXPECT_EQ(events, (Hooks{"show:Sample", "show:Sample"}));
    // A show of a shown popup runs OnShown again, without animation or sound.
    UIManager::ShowPopup("Sample");
    // Checked without a frame in between: on a shown popup the hook runs within the call.
    EXPECT_EQ(RecordingPopup::hooks.back(), "OnShown");
    EXPECT_EQ(Sounds("PopupShow"), 1);
}

TEST_F(PopupLifecycle, ShowingAPopupThatStillHidesWaitsForTheHideThenShows) {
    UIManager::ShowPopup("Sample");
    Seconds(0.3);
    UIManager::HidePopup("Sample");
    UIManager::ShowPopup("Sample");
    EXPECT_EQ(State("Sample"), VisibilityState::Hiding);
    // Covers both parts in turn: the first test sees a hide end within 0.16 s and a show within a
    // frame and 0.21 s, about 0.37 s together.
    Seconds(0.4);
    EXPECT_EQ(State("Sample"), VisibilityState::Shown);
}

TEST_F(PopupLifecycle, WaitingForAHiddenPopupWaitsForTheNewShowThenForItsHide) {
    UIManager::ShowPopup("Sample");
    Seconds(0.3);
    UIManager::HidePopup("Sample");
    // Called while the old hide still runs. That hide ends during the next wait, so a wait that
    // only looked for Hidden would complete too early.
    auto wait = UIManager::ShowPopupWaitToHide("Sample");
    Seconds(0.5);
    EXPECT_FALSE(wait.IsCompleted()) << "the old hide ending is not the player closing the new show";
    EXPECT_EQ(State("Sample"), VisibilityState::Shown);
    UIManager::HidePopup("Sample");
    Seconds(0.05);
    EXPECT_FALSE(wait.IsCompleted());
    Seconds(0.2);
    EXPECT_TRUE(wait.IsCompleted());

    // An unknown name ends the wait at once.
    auto none = UIManager::ShowPopupWaitToHide("NoSuchPopup");
    EXPECT_TRUE(none.IsCompleted());
}

TEST_F(PopupLifecycle, AnUnknownNameOrABrokenTemplateIsLoggedAndNothingOpens) {
    EngineTest::LogCapture log;
    EXPECT_FALSE(UIManager::ShowPopup("NoSuchPopup"));
    EXPECT_TRUE(log.Contains("Not found popup in database: NoSuchPopup"));
    const size_t reported = log.errors.size();
    EXPECT_FALSE(UIManager::ShowPopup("NoSuchPopup"));
    EXPECT_EQ(log.errors.size(), reported) << "a button tapped again does not log again";
    // The root lists nothing but the popup component, which is not enough to make a popup from.
    // The failed copy must not be kept either, so GetPopup gives null afterwards.
    nlohmann::json noController = {
        {"root", {{"name", "Bare"}, {"components", {{{"type", "RecordingPopup"}}}}}}};
    Add("Bare", noController);
    EXPECT_FALSE(UIManager::ShowPopup("Bare"));
    EXPECT_TRUE(log.Contains("Cannot instance Bare"));
    EXPECT_EQ(manager->GetPopup("Bare"), nullptr);
    Frames(2);
    EXPECT_TRUE(UIManager::ShowPopup("Sample")) << "the game goes on";
}

TEST_F(PopupLifecycle, TheLaterPopupIsOnTopAndTheBackKeyClosesItFirst) {
    UIManager::ShowPopup("Sample");
    Seconds(0.3);
    UIManager::ShowPopup("Other");
    Seconds(0.3);
    // A higher order among the children of one parent is drawn later, and so on top.
    EXPECT_GT(Popup("Other")->OrderInParent(), Popup("Sample")->OrderInParent());
    auto* back = Platform::GameObject::Create("Back")->AddComponent<Dask::UI::BackButtonController>();
    EXPECT_TRUE(back->HandleBack());
    EXPECT_EQ(State("Other"), VisibilityState::Hiding);
    EXPECT_EQ(UIManager::GetTopVisiblePopup(), Popup("Other")) << "a hiding popup is still the top one";
    // The hiding popup takes the press. Were it skipped, the press would reach Sample, which the
    // check after the wait expects to be still open.
    EXPECT_TRUE(back->HandleBack()) << "a second press on a hiding popup asks no quit question";
    Seconds(0.2);
    EXPECT_EQ(UIManager::GetTopVisiblePopup(), Popup("Sample"));
}

TEST_F(PopupLifecycle, TheOverlayClosesAPopupUnlessTheTemplateSaysOtherwise) {
    Add("Sticky", UITest::PopupTemplate("Sticky", "RecordingPopup",
                                        {{"CloseByClickOutside", false}, {"CloseByBackButton", false}}));
    UIManager::ShowPopup("Sample");
    UIManager::ShowPopup("Sticky");
    Seconds(0.3);
    auto* stickyOverlay = Popup("Sticky")->Overlay.RectTransform.Get()->gameObject();
    // With CloseByClickOutside off the overlay gets no Button at all, so there is nothing to
    // click.
    EXPECT_EQ(stickyOverlay->GetComponent<Platform::UI::Button>(), nullptr);
    EXPECT_FALSE(Popup("Sticky")->OnBackClick());
    EXPECT_EQ(State("Sticky"), VisibilityState::Shown);
    auto* overlay =
        Popup("Sample")->Overlay.RectTransform.Get()->gameObject()->GetComponent<Platform::UI::Button>();
    ASSERT_NE(overlay, nullptr);
    // Invokes the click directly and not through a tap, so it does not matter that Sticky was
    // shown after Sample.
    overlay->onClick.Invoke();
    EXPECT_EQ(State("Sample"), VisibilityState::Hiding);
    EXPECT_EQ(Sounds("TapButton"), 1);
}

TEST_F(PopupLifecycle, APopupTakesTapsOnlyWhileItsHitTesterIsOn) {
    Platform::Screen::SetResolution(800, 600, false);
    // The event system is shared between tests, so it is reset here and again at the end.
    Platform::UI::EventSystem::current().Reset();
    UIManager::ShowPopup("Sample");
    Seconds(0.3);
    auto* popup = Popup("Sample");
    auto* overlay = popup->Overlay.RectTransform.Get();
    const Platform::Vector2 onOverlay(overlay->position());
    auto tap = [&] { Platform::UI::EventSystem::current().Tap(onOverlay); };
    // Asserted first, since the taps below only prove something if the hit-tester had been on and
    // was then switched off by hand.
    ASSERT_TRUE(popup->GraphicRaycaster()->enabled()) << "switched on when the show began";

    popup->GraphicRaycaster()->SetEnabled(false);
    tap();
    EXPECT_EQ(State("Sample"), VisibilityState::Shown) << "a popup whose hit-tester is off takes no tap";
    EXPECT_EQ(Sounds("TapButton"), 0);

    popup->GraphicRaycaster()->SetEnabled(true);
    tap();
    EXPECT_EQ(State("Sample"), VisibilityState::Hiding);
    EXPECT_EQ(Sounds("TapButton"), 1);
    Seconds(0.3);
    EXPECT_FALSE(popup->GraphicRaycaster()->enabled()) << "a completed hide switches it off";
    // The popup is hidden now, so the tap must add no second sound.
    tap();
    EXPECT_EQ(Sounds("TapButton"), 1);

    UIManager::ShowPopup("Sample");
    Frames(1);
    EXPECT_TRUE(popup->GraphicRaycaster()->enabled()) << "on again from the start of the next show";
    Platform::UI::EventSystem::current().Reset();
}

class BackKeyQuit : public UITest::UIFixture {};

TEST_F(BackKeyQuit, WithNoPopupTheBackKeyAsksAndOnlyOKQuits) {
    AddMessageBox();
    // Counts the quit requests in place of ending the program, so the test can go on after the OK
    // click.
    struct CountedQuit final : Dask::UI::IGameQuit {
        int quits = 0;
        void Quit() override { ++quits; }
        std::string_view ImplementationName() const override { return "CountedQuit"; }
    };
    auto quit = std::make_shared<CountedQuit>();
    Dask::UI::BackButtonController::Quit.Set(quit);
    const int& quits = quit->quits;
    auto* back = Platform::GameObject::Create("Back")->AddComponent<Dask::UI::BackButtonController>();
    // False means that no popup took the press; the same call has asked for the quit question,
    // which is up after the wait.
    EXPECT_FALSE(back->HandleBack());
    Seconds(0.5);
    auto* box = dynamic_cast<Dask::UI::UIMessageBox*>(Popup("MessageBox"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(box->ShownTitle(), "txtQuitGame") << "no table loaded here: the key shows";
    // The back key closes the question itself; the game does not quit.
    EXPECT_TRUE(back->HandleBack());
    Seconds(0.5);
    EXPECT_EQ(quits, 0);
    back->HandleBack();
    Seconds(0.5);
    // The pointer from the first round is still good, because a hidden popup keeps its object and
    // is shown again from the cache.
    box->OnCancelClick();
    Seconds(0.5);
    EXPECT_EQ(quits, 0);
    back->HandleBack();
    Seconds(0.5);
    box->OnOKClick();
    EXPECT_EQ(quits, 1);
}

}  // namespace
