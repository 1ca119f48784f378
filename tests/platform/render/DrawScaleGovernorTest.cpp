// The window's drawing scale under a frame budget.
#include <gtest/gtest.h>

#include "platform/render/DrawScaleGovernor.h"

namespace {

using Platform::DrawScaleGovernor;

// Feeds one averaging window of frames whose cost grows with the pixel count.
void Window(DrawScaleGovernor& g, float density, double msAtScale1) {
    for (int i = 0; i < DrawScaleGovernor::kWindow; ++i) {
        const float s = g.ScaleFor(density);
        g.Report(density, msAtScale1 * s * s);
    }
}

TEST(DrawScaleGovernor, CapsTheDensityAndNeverDrawsBelowTheLogicalScreen) {
    DrawScaleGovernor g;
    EXPECT_FLOAT_EQ(g.ScaleFor(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(g.ScaleFor(1.5f), 1.5f);
    EXPECT_FLOAT_EQ(g.ScaleFor(3.0f), DrawScaleGovernor::kMaxScale);
    EXPECT_FLOAT_EQ(g.ScaleFor(0.5f), 0.5f) << "a small window draws small";
    EXPECT_FLOAT_EQ(g.ScaleFor(0.0f), 1.0f);
    Window(g, 1.0f, 100.0);  // hopelessly slow at 1x: nothing lower to go to
    EXPECT_FLOAT_EQ(g.ScaleFor(1.0f), 1.0f);
}

TEST(DrawScaleGovernor, StepsDownWhileOverBudgetAndSettlesWithoutSwinging) {
    DrawScaleGovernor g(12.0);
    // 8 ms at 1x: 1.5x costs 18, 1.25x 12.5, 1x 8 (fits; 1.25x would not).
    for (int i = 0; i < 10; ++i) Window(g, 2.0f, 8.0);
    EXPECT_FLOAT_EQ(g.ScaleFor(2.0f), 1.0f);
    // The machine gets faster (another load ended): back up to the cap.
    for (int i = 0; i < 10; ++i) Window(g, 2.0f, 2.0);
    EXPECT_FLOAT_EQ(g.ScaleFor(2.0f), DrawScaleGovernor::kMaxScale);
    // In between: 6 ms at 1x settles at 1.25x (9.4 ms) and stays there.
    for (int i = 0; i < 10; ++i) Window(g, 2.0f, 6.0);
    EXPECT_FLOAT_EQ(g.ScaleFor(2.0f), 1.25f);
}

TEST(DrawScaleGovernor, IgnoresNonsenseTimes) {
    DrawScaleGovernor g;
    for (int i = 0; i < 3 * DrawScaleGovernor::kWindow; ++i) g.Report(2.0f, -1.0);
    EXPECT_FLOAT_EQ(g.cap(), DrawScaleGovernor::kMaxScale);
}

}  // namespace
