/*
 * Feeds raw mouse, finger and key events to Input and checks what each following frame reports.
 * Events are gathered between frames and BeginFrame turns them into touches and down or up states,
 * so a test feeds first, then calls Next, then queries. Input's state is static, so the fixture
 * resets it before and after each test. A separate table checks how window points map to the
 * logical screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/SdlRenderer.h"

using namespace Platform;

namespace {
class InputFrames : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
    void TearDown() override { Input::ResetForTests(); }
    // "id:Phase" for every touch of the next frame.
    static std::string Next() {
        Input::BeginFrame();
        std::string out;
        for (const Touch& t : Input::touches()) {
            // Indexed by the phase's numeric value, so the order here must match the enum.
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            if (!out.empty()) out += " ";
            out += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
        }
        return out;
    }
};

TEST_F(InputFrames, MouseDragBecomesTouchZeroThroughEveryPhase) {
    Input::FeedMouseButton(0, true, {10, 20});
    EXPECT_EQ(Next(), "0:Began");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));
    Input::FeedMouseMove({15, 26});
    EXPECT_EQ(Next(), "0:Moved");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // (15, 26) minus (10, 20), the movement since the previous frame.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 6}));
    EXPECT_EQ(Next(), "0:Stationary");
    Input::FeedMouseButton(0, false, {15, 26});
    EXPECT_EQ(Next(), "0:Ended");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // rawPosition keeps the point of the press, however far the touch has moved.
    EXPECT_EQ(Input::GetTouch(0).rawPosition, (Vector2{10, 20}));
    EXPECT_EQ(Next(), "");
    EXPECT_EQ(Input::touchCount(), 0);
    // Moving without a button pressed is no touch; the right button is no touch either.
    Input::FeedMouseMove({1, 1});
    Input::FeedMouseButton(1, true, {1, 1});
    EXPECT_EQ(Next(), "");
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), (Vector3{1, 1, 0}));
}

TEST_F(InputFrames, TapWithinOneFrameIsNotLost) {
    Input::FeedMouseButton(0, true, {5, 5});
    Input::FeedMouseButton(0, false, {6, 6});
    // Press and release arrive before one frame. The touch spreads them over two, while the mouse
    // button reports down and up together in the first.
    EXPECT_EQ(Next(), "0:Began");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{5, 5}));
    EXPECT_EQ(Next(), "0:Ended");
    EXPECT_EQ(Next(), "");
}

TEST_F(InputFrames, FingersTakeTheSmallestFreeIdAndCancelOnFocusLoss) {
    Input::FeedFingerDown(1001, {1, 1});
    Input::FeedFingerDown(1002, {2, 2});
    // The device's finger ids map to small ones from 1 up; 0 belongs to the mouse.
    EXPECT_EQ(Next(), "1:Began 2:Began");
    Input::FeedFingerUp(1001, {1, 1});
    Input::FeedFingerMove(1002, {3, 3});
    EXPECT_EQ(Next(), "1:Ended 2:Moved");
    Input::FeedFingerDown(1003, {4, 4});
    // Id 1 is free again once its Ended frame has passed. The new touch is listed last, so list
    // order is not id order.
    EXPECT_EQ(Next(), "2:Stationary 1:Began");
    Input::FeedMouseButton(0, true, {0, 0});
    Input::CancelAllTouches();
    // The mouse touch had not been reported yet, so it still shows Began first and Canceled one
    // frame later.
    EXPECT_EQ(Next(), "2:Canceled 1:Canceled 0:Began");
    EXPECT_EQ(Next(), "0:Canceled");
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Events for fingers that never went down are ignored.
    Input::FeedFingerMove(77, {1, 1});
    Input::FeedFingerUp(77, {1, 1});
    EXPECT_EQ(Next(), "");
    // With no touches left, index 3 is out of range and gives a touch with id 0.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

TEST_F(InputFrames, EscapeIsTheBackKeyWithDownAndUpFrames) {
    Input::FeedKey(KeyCode::Escape, true);
    Next();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::FeedKey(KeyCode::Escape, true);  // a held key does not go down twice
    Next();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::FeedKey(KeyCode::Escape, false);
    Next();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Next();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
}

TEST(WindowLetterbox, WindowPointsMapToLogicalScreenPixelsBottomUp) {
    struct Case {
        int winW, winH;
        Vector2 windowPoint, screen;
    };
    const Case cases[] = {
        {540, 960, {0, 0}, {0, 960}},          // same size: the top-left corner
        {540, 960, {540, 960}, {540, 0}},      // the bottom-right corner
        {1080, 1920, {540, 960}, {270, 480}},  // twice the size: the centre
        {1920, 960, {690, 0}, {0, 960}},       // wide: bars left and right of a 540-wide screen
        {1920, 960, {960, 480}, {270, 480}},  {540, 1920, {0, 480}, {0, 960}},  // tall: bars above and below
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.winW, c.winH, 540, 960);
        // Takes off the bars, divides by the scale and flips y. In the 1920x960 window the scale
        // is 1 and each bar is (1920 - 540) / 2 = 690 wide, so x 960 becomes 270 and y 480 becomes
        // 960 - 480 = 480.
        const Vector2 s = box.ToScreen(c.windowPoint.x, c.windowPoint.y, 960);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.winW << "x" << c.winH;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.winW << "x" << c.winH;
    }
}

}  // namespace
