/*
 * Plays pointer events into a UIButton by hand and checks which behaviours it triggers, and in
 * what order. MakeButton hooks each enabled behaviour to append a short name to a shared list,
 * Seconds lets frames pass between the events, and the tests compare that list with the expected
 * one. ButtonObserver is put into the static listener and haptics slots of UIButton to count what
 * a press reports outside the button itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/UIButton.h"
#include "platform/engine/Time.h"
#include "tests/kit/ui/UITestSupport.h"

using Dask::UI::UIButton;

namespace {

// Hears the behaviours and the haptic asks of every button.
class ButtonObserver final : public Dask::UI::IButtonActionListener, public Dask::UI::IButtonHaptics {
public:
    std::vector<Dask::UI::UIButtonBehaviorType> heard;
    int vibrations = 0;
    void OnButtonAction(UIButton*, Dask::UI::UIButtonBehaviorType type) override { heard.push_back(type); }
    void Vibrate() override { ++vibrations; }
    std::string_view ImplementationName() const override { return "ButtonObserver"; }
};

// The button's timers run on real time; here the clock moves 10 ms a frame.
class ButtonTiming : public UITest::UIFixture {
protected:
    // Each call creates a new button, but all buttons of a test write into the same list, so a
    // test that makes several must clear it between them.
    UIButton* MakeButton() {
        auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("Button");
        go->AddComponent<Platform::UI::Button>();
        auto* b = go->AddComponent<UIButton>();
        b->Reset();  // 1 s long press, 0.2 s double click
        for (auto* behaviour : {&b->OnClick, &b->OnDoubleClick, &b->OnLongClick, &b->OnPointerUp}) {
            behaviour->Enabled = true;
            const std::string name = behaviour == &b->OnClick         ? "click"
                                     : behaviour == &b->OnDoubleClick ? "double"
                                     : behaviour == &b->OnLongClick   ? "long"
                                                                      : "up";
            // The name is captured by value because the loop's local string is gone by the time
            // the trigger runs.
            behaviour->OnTrigger.Event.push_back([this, name] { fired.push_back(name); });
        }
        return b;
    }
    std::vector<std::string> fired;
};

TEST_F(ButtonTiming, DoubleClickWindow) {
    struct Case {
        double gap;
        std::vector<std::string> expected;
    };
    // The window is 0.2 s. A second click after 0.1 s is inside it and adds "double" after its own
    // "click"; after 0.3 s it is only another click. The double click comes on top of the two
    // clicks, not in their place.
    for (const Case& c : {Case{0.1, {"click", "click", "double"}}, Case{0.3, {"click", "click"}}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        fired.clear();
        auto* b = MakeButton();
        b->HandlePointerClick();
        Seconds(c.gap);
        b->HandlePointerClick();
        // Waits well past the window, so that a late or repeated trigger would still land in the
        // list before it is compared.
        Seconds(0.5);
        EXPECT_EQ(fired, c.expected);
    }
}

TEST_F(ButtonTiming, ALongPressFiresOnceAndSwallowsTheClickOfItsRelease) {
    auto* b = MakeButton();
    b->HandlePointerDown();
    Seconds(0.9);
    EXPECT_TRUE(fired.empty());
    // 0.9 s and 0.2 s make 1.1 s of holding, past the 1 s limit. The long click fires while the
    // pointer is still down, without waiting for the release.
    Seconds(0.2);
    EXPECT_EQ(fired, (std::vector<std::string>{"long"}));
    b->HandlePointerUp();
    b->HandlePointerClick();
    Seconds(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"long", "up"})) << "no click after a long press";

    // A press released early is an ordinary click.
    fired.clear();
    b->HandlePointerDown();
    Seconds(0.3);
    b->HandlePointerUp();
    b->HandlePointerClick();
    // Runs past the 1 s mark counted from the press, so a long press timer that survived the
    // release would add "long" here.
    Seconds(1.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"up", "click"}));
}

TEST_F(ButtonTiming, WithoutMultipleClicksTheButtonIsDeafForItsInterval) {
    auto* b = MakeButton();
    // The two accepted clicks come 0.15 s apart, inside the 0.2 s double click window, so "double"
    // would otherwise join the list.
    b->OnDoubleClick.Enabled = false;
    b->AllowMultipleClicks = false;
    b->HandlePointerClick();
    EXPECT_FALSE(b->Interactable());
    Seconds(0.05);
    b->HandlePointerClick();  // inside the 0.1 s: ignored
    Seconds(0.1);
    EXPECT_TRUE(b->Interactable());
    b->HandlePointerClick();
    Seconds(0.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"click", "click"}));

    // Switched off while deaf: it comes back interactable, not stuck off.
    b->HandlePointerClick();
    b->gameObject()->SetActive(false);
    EXPECT_TRUE(b->Interactable());
}

TEST_F(ButtonTiming, APressPlaysItsSoundTellsTheListenerAndVibratesOnce) {
    auto* b = MakeButton();
    b->OnClick.OnTrigger.AudioName = "TapButton";
    b->OnClick.PunchAnimation.Scale.Enabled = true;
    // One observer fills both slots, so its two counters describe the same press.
    auto observer = std::make_shared<ButtonObserver>();
    UIButton::ActionListener.Set(observer);
    UIButton::Haptics.Set(observer);
    b->HandlePointerClick();
    EXPECT_EQ(Sounds("TapButton"), 1);
    EXPECT_EQ(observer->heard, std::vector{Dask::UI::UIButtonBehaviorType::OnClick});
    EXPECT_EQ(observer->vibrations, 1);
    // A button that cannot be pressed runs no behaviour: nothing heard, no vibration.
    b->DisableButton();
    b->HandlePointerClick();
    EXPECT_EQ(observer->heard.size(), 1u);
    EXPECT_EQ(observer->vibrations, 1);
    // A value outside the known behaviours must throw, not fall back to one of them.
    EXPECT_THROW(b->BehaviorEnabled(static_cast<Dask::UI::UIButtonBehaviorType>(9)), std::out_of_range);
}

TEST_F(ButtonTiming, AnimationCallbacksFollowTheAnimationOnRealTime) {
    auto* b = MakeButton();
    auto& click = b->OnClick;
    click.PunchAnimation.Scale.Enabled = true;
    click.PunchAnimation.Scale.StartDelay = 0.1f;
    click.PunchAnimation.Scale.Duration = 0.3f;
    int started = 0, completed = 0;
    // With the scale at 0, scaled time stands still while frames go on. The callbacks can then
    // arrive only if the animation counts unscaled time.
    Platform::Time::SetTimeScale(0);  // a paused game still answers its buttons
    click.PlayAnimation(
        b, false, [&] { ++started; }, [&] { ++completed; });
    Seconds(0.05);
    EXPECT_EQ(started, 0) << "waits the start delay";
    // 0.15 s in total: past the 0.1 s delay, short of the end at 0.1 + 0.3 = 0.4 s. The next wait
    // brings it to 0.45 s.
    Seconds(0.1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 0);
    Seconds(0.3);
    // The time scale is global, so it is put back before anything else runs.
    Platform::Time::SetTimeScale(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1) << "at the end of the animation's whole length";

    // Nothing enabled in the animation: no callbacks, ever.
    click.ButtonAnimationType = Dask::UI::ButtonAnimationType::State;
    click.PlayAnimation(
        b, false, [&] { ++started; }, [&] { ++completed; });
    Seconds(1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
}

}  // namespace
