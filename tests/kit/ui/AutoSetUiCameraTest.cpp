/*
 * Checks that AutoSetUiCamera gives a canvas without a camera the UI camera, even when that camera
 * appears later, and leaves a canvas with its own camera alone.
 */
#include <gtest/gtest.h>

#include "kit/ui/AutoSetUiCamera.h"
#include "tests/kit/ui/UITestSupport.h"

namespace {

class AutoSetUiCameraTest : public UITest::UIFixture {};

TEST_F(AutoSetUiCameraTest, CanvasWithoutCameraGetsTheUiCameraOnceThereIsOne) {
    auto* early = Platform::GameObject::Create("Early")->AddComponent<Platform::UI::Canvas>();
    early->gameObject()->AddComponent<Dask::UI::AutoSetUiCamera>();
    EXPECT_EQ(early->worldCamera.Get(), nullptr) << "no UI camera yet";

    auto* uiCamera = Platform::GameObject::Create("UICamera")->AddComponent<Platform::Camera>();
    auto* own = Platform::GameObject::Create("OwnCamera")->AddComponent<Platform::Camera>();
    ui->UICamera = uiCamera;
    auto* kept = Platform::GameObject::Create("Kept")->AddComponent<Platform::UI::Canvas>();
    kept->worldCamera = own;
    kept->gameObject()->AddComponent<Dask::UI::AutoSetUiCamera>();
    // Nothing calls the early component again, so it has to pick up the camera by itself during a
    // frame.
    Frames(1);
    EXPECT_EQ(early->worldCamera.Get(), uiCamera);
    EXPECT_EQ(kept->worldCamera.Get(), own);
}

}  // namespace
