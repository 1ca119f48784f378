// The skin preview's cost in a frame: the preview camera drawing a character into its render
// texture, the read-back and the UI image that shows it, against the same frame without it; and the
// preview as the skins tab runs it, drawn only when the slowly turning model has moved a step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RenderTextureImage.h"

namespace {
using namespace Platform;

// A world of a few hundred shapes seen from above, and far below it a character of five shapes
// with its own camera drawing into the preview texture, shown by an image in a canvas.
void BuildScene(bool preview, int side) {
    Clock::UseVirtual(true);
    Application::ResetForTests();
    RenderTexture::ResetForTests();
    Screen::SetResolution(540, 960, false);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 18, -18});
    cam->transform()->SetEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>()->SetFieldOfView(70);
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition({static_cast<float>(i % 20) - 10, 0.5f, static_cast<float>(i / 20) - 7});
        go->AddComponent<MeshRenderer>()->SetShape(static_cast<PrimitiveShape>(i % 4));
    }
    if (!preview) return;
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetPosition({0, -500, 0});
    for (int i = 0; i < 5; ++i) {
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(model->transform(), false);
        part->transform()->SetLocalPosition({0, 0.5f * static_cast<float>(i), 0});
        part->AddComponent<MeshRenderer>()->SetShape(i == 4 ? PrimitiveShape::Sphere
                                                            : PrimitiveShape::Capsule);
    }
    GameObject* previewCam = GameObject::Create("SkinCamera");
    previewCam->transform()->SetPosition({0, -498.6f, -6});
    previewCam->AddComponent<Camera>()->SetFieldOfView(32);
    auto texture = RenderTexture::Named("SkinPreview");
    texture->Resize(side, side);
    previewCam->AddComponent<CameraTargetTexture>()->SetTexture(texture);
    GameObject* canvas = GameObject::CreateWith<UI::RectTransform>("Canvas");
    canvas->AddComponent<UI::Canvas>();
    GameObject* shown = GameObject::CreateWith<UI::RectTransform>("Preview", canvas->transform());
    static_cast<UI::RectTransform*>(shown->transform())->SetSizeDelta({300, 300});
    shown->AddComponent<UI::Image>();
    shown->AddComponent<UI::RenderTextureImage>()->SetTexture(texture);
}

}  // namespace

// One 540x960 frame, with the preview (range(1) = its texture side) or without it (side 0).
static void BM_SkinPreviewFrame(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    BuildScene(side > 0, side);
    SceneRenderer renderer;
    FrameStats stats;
    for (auto _ : state) {
        stats = renderer.Render(540, 960);
        renderer.Finish();
    }
    state.counters["textureCameras"] = stats.textureCameras;
    Application::ResetForTests();
    RenderTexture::ResetForTests();
}
BENCHMARK(BM_SkinPreviewFrame)->Arg(0)->Arg(256)->Arg(512)->Unit(benchmark::kMillisecond);

// 60 frames a second of the 256x256 preview turning at 30 degrees a second in 2-degree steps, the
// camera drawing on request: one frame in four draws the preview.
static void BM_SkinPreviewTurningOnRequest(benchmark::State& state) {
    BuildScene(true, 256);
    GameObject* model = GameObject::Find("Model");
    auto* target = GameObject::Find("SkinCamera")->GetComponent<CameraTargetTexture>();
    target->SetDrawOnRequest(true);
    SceneRenderer renderer;
    float turn = 0, shown = -1;
    int frames = 0;
    for (auto _ : state) {
        turn = std::fmod(turn + 30.0f / 60.0f, 360.0f);
        const float step = std::floor(turn / 2.0f) * 2.0f;
        if (step != shown) {
            shown = step;
            model->transform()->SetEulerAngles({0, step, 0});
            target->RequestDraw();
        }
        renderer.Render(540, 960);
        renderer.Finish();
        ++frames;
    }
    state.counters["previewDrawsPerFrame"] =
        frames ? static_cast<double>(RenderTexture::Named("SkinPreview")->frames()) / frames : 0;
    Application::ResetForTests();
    RenderTexture::ResetForTests();
}
BENCHMARK(BM_SkinPreviewTurningOnRequest)->Unit(benchmark::kMillisecond);
