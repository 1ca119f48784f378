#include <gtest/gtest.h>

#include "platform/render/SdlRenderer.h"

using Platform::SdlRenderer;

TEST(WindowFit, WindowShrinksToTheUsableAreaKeepingItsShape) {
    struct Case {
        int w, h, areaW, areaH, wantW, wantH;
    };
    const Case cases[] = {
        {540, 960, 1280, 800, 428, 760},    // a portrait window on a laptop screen
        {540, 960, 1920, 1200, 540, 960},   // fits already: left alone
        {1600, 900, 1280, 800, 1216, 684},  // too wide
        {540, 960, 0, 0, 540, 960},         // no area known
    };
    for (const Case& c : cases) {
        int w = c.w, h = c.h;
        SdlRenderer::FitToArea(w, h, c.areaW, c.areaH);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h << " in " << c.areaW << "x" << c.areaH;
        EXPECT_LE(h, c.areaH > 0 ? c.areaH : h);
    }
}

TEST(WindowFit, IconsAreRasterisedForTheFramesOwnPixels) {
    struct Case {
        int drawW, drawH;
        float want;
    };
    const Case cases[] = {
        {540, 960, 1.0f},    // the reference size
        {1080, 1920, 2.0f},  // a HiDPI drawable of the same window
        {2160, 1920, 2.0f},  // letterboxed: the height decides
        {1080, 960, 1.0f},   // letterboxed the other way
        {428, 760, 1.0f},    // smaller than the reference: never below 1
        {4320, 7680, 3.0f},  // huge: at most 3
        {0, 0, 1.0f},        // not known yet
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SdlRenderer::IconDensity(c.drawW, c.drawH), c.want) << c.drawW << "x" << c.drawH;
}
