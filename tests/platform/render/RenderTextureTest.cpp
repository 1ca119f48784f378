// A camera drawing into a render texture: the texture holds what it sees, the screen does not show
// that camera's view, and the image showing the texture draws the frame just made, so a screenshot
// shows the preview it was taken with.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderTextureImage.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Platform;

namespace {

constexpr Color kSky{0.1f, 0.2f, 0.3f, 1.0f};
constexpr Color kPreviewSky{0.9f, 0.9f, 0.2f, 1.0f};

class RenderTextureTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
        RenderTexture::ResetForTests();
        Screen::SetResolution(60, 100, false);
        frame = Image(60, 100);
        // The screen's camera looks at a blue box; far below, the preview camera at a red one.
        auto* main = GameObject::Create("Main Camera");
        main->SetTag("MainCamera");
        main->transform()->SetPosition({0, 0, -5});
        main->AddComponent<Camera>()->SetBackgroundColor(kSky);
        Shape({0, 0, 0}, Color::blue());
        Shape({0, -500, 0}, Color::red());
        preview = GameObject::Create("Preview Camera");
        preview->transform()->SetPosition({0, -500, -5});
        auto* cam = preview->AddComponent<Camera>();
        cam->SetBackgroundColor(kPreviewSky);
        cam->SetFarClipPlane(20);
        texture = RenderTexture::Named("Preview");
        texture->Resize(32, 16);
        preview->AddComponent<CameraTargetTexture>()->SetTexture(texture);
    }
    void TearDown() override {
        UiDrawSources::Clear();
        RenderTexture::ResetForTests();
        EngineFixture::TearDown();
    }
    void Shape(Vector3 at, Color c) {
        auto* go = GameObject::Create("Shape");
        go->transform()->SetPosition(at);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->SetShape(PrimitiveShape::Box);
        mr->SetColor(c);
        mr->SetLit(false);
    }

    SceneRenderer scene;
    Image frame;
    GameObject* preview = nullptr;
    std::shared_ptr<RenderTexture> texture;
};

TEST_F(RenderTextureTest, TheTextureHoldsThePreviewCamerasViewAndTheScreenOnlyItsOwn) {
    const auto stats = scene.Draw(frame);
    EXPECT_EQ(stats.cameras, 1) << "the texture's camera is not one of the screen's";
    EXPECT_EQ(stats.textureCameras, 1);
    EXPECT_EQ(frame.At(30, 50), Color32(0, 0, 255));
    ASSERT_NE(texture->picture(), nullptr);
    const Image& p = *texture->picture();
    ASSERT_EQ(p.Width(), 32);
    ASSERT_EQ(p.Height(), 16);
    EXPECT_EQ(p.At(16, 8), Color32(255, 0, 0));
    EXPECT_EQ(p.At(0, 0), Color32(kPreviewSky));
    EXPECT_EQ(texture->frames(), 1);

    // Each frame is a new picture: one handed out before stays as it was.
    const auto first = texture->picture();
    preview->transform()->SetPosition({0, -500, 5});  // turned away from the box: sky only
    preview->transform()->SetEulerAngles({0, 180, 0});
    preview->transform()->SetPosition({0, -500, -5});
    scene.Draw(frame);
    EXPECT_NE(texture->picture(), first);
    EXPECT_EQ(first->At(16, 8), Color32(255, 0, 0));
    EXPECT_EQ(texture->picture()->At(16, 8), Color32(kPreviewSky));

    // Switched off, the camera draws nothing more and the texture keeps its last frame.
    preview->GetComponent<Camera>()->SetEnabled(false);
    const auto stats2 = scene.Draw(frame);
    EXPECT_EQ(stats2.textureCameras, 0);
    EXPECT_EQ(texture->frames(), 2);
}

TEST_F(RenderTextureTest, OnRequestTheCameraDrawsItsFirstFrameAndThenOnlyTheFramesAskedFor) {
    auto* target = preview->GetComponent<CameraTargetTexture>();
    target->SetDrawOnRequest(true);
    scene.Draw(frame);
    EXPECT_EQ(texture->frames(), 1) << "nothing drawn yet: the first frame is drawn unasked";
    for (int i = 0; i < 5; ++i) scene.Draw(frame);
    EXPECT_EQ(texture->frames(), 1) << "unasked frames keep the picture";
    EXPECT_EQ(frame.At(30, 50), Color32(0, 0, 255)) << "the screen is still drawn every frame";

    // A change asked for shows in the next frame drawn, once; asking twice before it is one frame.
    preview->transform()->SetEulerAngles({0, 180, 0});
    target->RequestDraw();
    target->RequestDraw();
    scene.Draw(frame);
    scene.Draw(frame);
    EXPECT_EQ(texture->frames(), 2);
    EXPECT_EQ(texture->picture()->At(16, 8), Color32(kPreviewSky));

    // A resized texture is drawn again at its new size without being asked.
    texture->Resize(8, 8);
    scene.Draw(frame);
    EXPECT_EQ(texture->frames(), 3);
    EXPECT_EQ(texture->picture()->Width(), 8);
    // A request made while the camera is off waits for it to be on again.
    preview->GetComponent<Camera>()->SetEnabled(false);
    target->RequestDraw();
    scene.Draw(frame);
    EXPECT_EQ(texture->frames(), 3);
    preview->GetComponent<Camera>()->SetEnabled(true);
    scene.Draw(frame);
    EXPECT_EQ(texture->frames(), 4);
}

TEST_F(RenderTextureTest, AnImageShowingTheTextureDrawsTheFrameJustMade) {
    auto* root = GameObject::CreateWith<UI::RectTransform>("Canvas");
    root->AddComponent<UI::Canvas>();
    auto* shown = GameObject::CreateWith<UI::RectTransform>("Shown", root->transform());
    auto* rt = static_cast<UI::RectTransform*>(shown->transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* image = shown->AddComponent<UI::Image>();
    shown->AddComponent<UI::RenderTextureImage>()->SetTexture(texture);
    EXPECT_EQ(image->sprite(), nullptr) << "nothing drawn yet, nothing shown";
    // The very first frame already shows the preview: it is drawn before the UI is gathered.
    scene.Draw(frame);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->texture(), texture->picture());
    // Over the main camera's blue box, the screen shows the preview: its sky and its red box.
    EXPECT_EQ(frame.At(30, 50), Color32(kPreviewSky));
    int red = 0;
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) red += frame.At(x, y) == Color32(255, 0, 0);
    EXPECT_GT(red, 0);
}

}  // namespace
