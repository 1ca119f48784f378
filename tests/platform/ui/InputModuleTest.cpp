// The engine's input reaching the UI through the frame loop, and the touch script format.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputModule.h"
#include "platform/ui/PointerScript.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace UiTest;

// Each test gets a freshly installed input module, one button in the middle of the screen and a
// zeroed click counter. The tests feed raw input or a script, run frames and read the counter, so
// what they check is the whole road from input to onClick.
class UiInput : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        InputModule::Reset();
        InputModule::Install();
        Canvas* c = MakeCanvas("C");
        auto* rt = MakeRect("Play", c->transform(), {200, 100});  // 300..500 x 250..350
        Add<UI::Image>(rt);
        button = Add<Button>(rt);
        button->onClick.AddListener([this] { ++clicks; });
    }
    // Undoes the set-up in reverse. The script and its switch target are static state that would
    // carry over into the next test, so both are cleared while the module is still installed, and
    // the base fixture goes last.
    void TearDown() override {
        PointerScript::Stop();
        PointerScript::SetAutoPlaySwitch(nullptr);
        InputModule::Uninstall();
        UiFixture::TearDown();
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiInput, MouseAndTouchClicksReachTheButtonUnderThem) {
    struct Case {
        const char* what;
        Vector2 down, up;
        bool mouse;
        int clicks;
    } cases[] = {
        {"mouse on the button", {400, 300}, {405, 302}, true, 1},
        {"touch on the button", {320, 260}, {320, 260}, false, 1},
        {"mouse beside it", {100, 100}, {100, 100}, true, 0},
        {"pressed on it, released off it", {400, 300}, {700, 500}, false, 0},
    };
    for (const Case& k : cases) {
        // All cases share one button, so the count starts again for each.
        clicks = 0;
        if (k.mouse) {
            Input::FeedMouseButton(0, true, k.down);
            // The press gets a frame of its own, so that press and release arrive in different
            // frames. QuickTapWithinOneFrameStillClicks covers the two together.
            Frames(1);
            Input::FeedMouseButton(0, false, k.up);
        } else {
            Input::FeedFingerDown(7, k.down);
            Frames(1);
            // The finger travels to its release point before it lifts. In the last case that is
            // (700, 500), outside the button's 300..500 x 250..350, so the press must not become a
            // click.
            Input::FeedFingerMove(7, k.up);
            Input::FeedFingerUp(7, k.up);
        }
        Frames(2);
        EXPECT_EQ(clicks, k.clicks) << k.what;
    }
}

TEST_F(UiInput, QuickTapWithinOneFrameStillClicks) {
    Input::FeedFingerDown(3, {400, 300});
    // No frame runs between down and up, so the module must find both edges in a single frame and
    // still raise one click.
    Input::FeedFingerUp(3, {400, 300});
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, CancelledTouchRaisesNoClick) {
    Input::FeedFingerDown(3, {400, 300});
    Frames(1);
    Input::CancelAllTouches();  // the window lost focus
    Frames(2);
    EXPECT_EQ(clicks, 0);
    // The next touch starts clean.
    Input::FeedFingerDown(3, {400, 300});
    Frames(1);
    Input::FeedFingerUp(3, {400, 300});
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInput, ScriptedTouchesPlayAtTheirTimesAndTheBackKeyIsEscape) {
    std::string error;
    auto script = PointerScript::Parse("0.5 down 400 300\n0.6 up 400 300\n1.0 back\n", error);
    ASSERT_TRUE(script) << error;
    PointerScript::Play(std::move(*script));
    Frames(20);  // a third of a second: nothing yet
    EXPECT_EQ(clicks, 0);
    // 50 frames at 60 a second are 0.83 s: past the release at 0.6, still short of the back key at
    // 1.0.
    Frames(30);
    EXPECT_EQ(clicks, 1);
    bool backSeen = false;
    // GetKeyDown holds for a single frame, so it is asked after each one. The 40 frames reach 1.5
    // s at the latest, well past the event.
    for (int i = 0; i < 40 && !backSeen; ++i) {
        Frames(1);
        backSeen = Input::GetKeyDown(KeyCode::Escape);
    }
    EXPECT_TRUE(backSeen);
    Frames(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "the back key is released again";
}

TEST_F(UiInput, TheAutoSwitchReachesItsTargetAtItsTimeAndIsDroppedWithoutOne) {
    struct Recorder final : Platform::UI::IAutoPlaySwitch {
        std::vector<bool> switched;
        void SetAutoPlay(bool on) override { switched.push_back(on); }
    };
    // The test keeps its own shared pointer, so the reference to the recorded list stays valid
    // after the target is cleared below.
    auto recorder = std::make_shared<Recorder>();
    PointerScript::SetAutoPlaySwitch(recorder);
    const auto& switched = recorder->switched;
    std::string error;
    auto script = PointerScript::Parse("0.5 auto on\n1.0 auto off\n", error);
    ASSERT_TRUE(script) << error;
    PointerScript::Play(std::move(*script));
    Frames(20);
    EXPECT_TRUE(switched.empty());
    // 40 frames in all, 0.67 s: "on" at 0.5 is due and "off" at 1.0 is not.
    Frames(20);
    EXPECT_EQ(switched, std::vector<bool>{true});
    PointerScript::SetAutoPlaySwitch(nullptr);
    // This runs to about 1.17 s, so "off" comes due with no target set and the recorded list must
    // stay as it was.
    Frames(30);
    EXPECT_EQ(switched, std::vector<bool>{true}) << "no target: the switch is dropped";
}

// The text mixes spaces, a tab, a CRLF ending, a comment, an empty line, a fraction and a negative
// coordinate, so each must parse without shifting the fields after it.
TEST(PointerScriptParse, ReadsEventsAndSkipsCommentsAndBlankLines) {
    std::string error;
    auto s = PointerScript::Parse(
        "# a click\n\n  0 down 10 20\r\n0.25\tmove 11.5 -3\n1 up 12 20\n2 back\n3 auto on\n4 auto off\n",
        error);
    ASSERT_TRUE(s) << error;
    using K = PointerScriptEvent::Kind;
    const std::vector<PointerScriptEvent> want = {{0, K::Down, {10, 20}}, {0.25, K::Move, {11.5f, -3}},
                                                  {1, K::Up, {12, 20}},   {2, K::Back, {}},
                                                  {3, K::Auto, {}, true}, {4, K::Auto, {}, false}};
    EXPECT_EQ(s->events(), want);
}

TEST(PointerScriptParse, RefusesMalformedLinesNamingThem) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"x down 1 2", "line 1: the time"},
        {"-1 down 1 2", "line 1: the time"},
        {"nan down 1 2", "line 1: the time"},
        {"1 down 1 2\n0.5 up 1 2", "line 2: times must not go down"},
        {"1", "line 1: an event"},
        {"1 tap 1 2", "unknown event 'tap'"},
        {"1 down 1", "'down' needs x and y"},
        {"1 move 1 2 3", "'move' needs x and y"},
        {"1 up one 2", "'up' needs x and y"},
        {"1 back 3 4", "back takes no position"},
        {"1 auto", "auto takes on or off"},
        {"1 auto yes", "auto takes on or off"},
        {"1 auto on off", "auto takes on or off"},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(PointerScript::Parse(k.text, error)) << k.text;
        // The message is searched for a fragment, so its remaining wording is free to change.
        EXPECT_NE(error.find(k.says), std::string::npos) << k.text << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(PointerScript::Load("/nonexistent/touches.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
