/*
 * Checks how long the input-blocking panel stays up and what ends it. The panel is driven through
 * static Show and Hide calls, while the fixture keeps the two objects it switches: the blocking
 * one and the loading icon. Time is simulated in frames of 0.01 s, so waits can be set just before
 * and just after the seven second limit.
 */
#include <gtest/gtest.h>

#include "kit/ui/UIInputBlockingPanel.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Dask::UI::UIInputBlockingPanel;
using Platform::GameObject;

namespace {

class InputBlockerTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _step = Platform::Application::headlessFrameStep();
        Platform::Application::SetHeadlessFrameStep(0.01);
        // The panel's state is static, so it is cleared before a new panel is given its parts.
        UIInputBlockingPanel::ResetForTests();
        blocking = GameObject::Create("Blocking");
        icon = GameObject::Create("Loading");
        GameObject::Create("Blocker")->AddComponent<UIInputBlockingPanel>()->SetParts(blocking, icon);
    }
    void TearDown() override {
        UIInputBlockingPanel::ResetForTests();
        Platform::Application::SetHeadlessFrameStep(_step);
        EngineFixture::TearDown();
    }
    // Adding 0.5 rounds to the nearest frame; a plain cast could lose one when the division lands
    // just under a whole number.
    static void Seconds(double s) { Frames(static_cast<int>(s / 0.01 + 0.5)); }
    // Also checks at each call that the static flag agrees with the object on screen.
    bool Up() const {
        EXPECT_EQ(blocking->activeSelf(), UIInputBlockingPanel::IsShowing());
        return blocking->activeSelf();
    }
    GameObject* blocking = nullptr;
    GameObject* icon = nullptr;

private:
    double _step = 1.0 / 60;
};

TEST_F(InputBlockerTest, EachShowRestartsTheSevenSecondCount) {
    EXPECT_FALSE(Up()) << "hidden from the start";
    UIInputBlockingPanel::Show(false);
    Seconds(5);
    UIInputBlockingPanel::Show(false);
    Seconds(6.9);
    EXPECT_TRUE(Up()) << "11.9 s: the second show still counts";
    Seconds(0.2);
    EXPECT_FALSE(Up());
    // Nothing left running: a later show gets its full seven seconds.
    UIInputBlockingPanel::Show(false);
    Seconds(6.5);
    EXPECT_TRUE(Up());
}

TEST_F(InputBlockerTest, LoadingIconStaysUntilHideAndOneHideEndsEveryShow) {
    UIInputBlockingPanel::Show(true);
    UIInputBlockingPanel::Show(false);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_TRUE(UIInputBlockingPanel::IsShowingLoadingIcon());
    UIInputBlockingPanel::Hide();
    EXPECT_FALSE(Up());
    EXPECT_FALSE(icon->activeSelf());
    UIInputBlockingPanel::Show(false);
    EXPECT_FALSE(icon->activeSelf()) << "the icon does not come back by itself";
    // A hide stops the count: showing again afterwards is not cut short by the old one.
    Seconds(3);
    UIInputBlockingPanel::Hide();
    UIInputBlockingPanel::Show(false);
    // Eight seconds after the first show its count would have run out; the new one ends at seven,
    // inside the next wait.
    Seconds(5);
    EXPECT_TRUE(Up());
    Seconds(2.1);
    EXPECT_FALSE(Up());
}

}  // namespace
