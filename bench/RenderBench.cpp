#include <benchmark/benchmark.h>
#include <time.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneRenderer.h"

namespace {
using namespace Platform;

// CPU time of every thread of the process: on llvmpipe the rasteriser's own threads do most of a
// frame's work, and on a shared machine their total says more than the wall clock does.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A resort-like scene: a ground plane, N shapes of every kind scattered over it, seen by a
// perspective camera looking down at 45 degrees, plus a few particle emitters.
void BuildWorld(int shapes, int emitters) {
    Clock::UseVirtual(true);
    Application::ResetForTests();
    Random::InitState(3);
    Screen::SetResolution(540, 960, false);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 18, -18});
    cam->transform()->SetEulerAngles({45, 0, 0});
    cam->AddComponent<Camera>()->SetFieldOfView(70);
    GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, -30, 0});
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({3, 1, 3});
    ground->AddComponent<MeshRenderer>()->SetShape(PrimitiveShape::Plane);
    for (int i = 0; i < shapes; ++i) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition({Random::Range(-14.0f, 14.0f), 0.5f, Random::Range(-14.0f, 14.0f)});
        go->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->SetShape(static_cast<PrimitiveShape>(i % 4));  // box, sphere, capsule, cylinder
        mr->SetColor(Color{Random::value(), Random::value(), Random::value(), i % 10 == 0 ? 0.6f : 1.0f});
    }
    for (int i = 0; i < emitters; ++i) {
        GameObject* go = GameObject::Create("Sparks");
        go->transform()->SetPosition({Random::Range(-10.0f, 10.0f), 1, Random::Range(-10.0f, 10.0f)});
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetEmissionRate(40);
        for (int s = 0; s < 30; ++s) ps->Simulate(1.0f / 30.0f);
    }
}
}  // namespace

// Drawing one 540x960 frame of a scene with N primitives (one in ten see-through) and 5 emitters,
// on the GL road off-screen, waiting for the GPU (llvmpipe here) to finish: the whole frame.
static void BM_DrawFramePrimitives(benchmark::State& state) {
    BuildWorld(static_cast<int>(state.range(0)), 5);
    SceneRenderer renderer;
    FrameStats stats;
    for (auto _ : state) {
        stats = renderer.Render(540, 960);
        renderer.Finish();
    }
    state.counters["triangles"] = stats.triangles;
    state.counters["drawCalls"] = stats.drawCalls;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Application::ResetForTests();
}
BENCHMARK(BM_DrawFramePrimitives)->Arg(2000)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

// The same frame at 2x (a HiDPI window).
static void BM_DrawFrameHiDpi(benchmark::State& state) {
    BuildWorld(500, 5);
    SceneRenderer renderer;
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        renderer.Render(1080, 1920);
        renderer.Finish();
    }
    state.counters["allThreadsCpuMs"] =
        (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    Application::ResetForTests();
}
BENCHMARK(BM_DrawFrameHiDpi)->Unit(benchmark::kMillisecond);

// ---- The UI on top of the world ----------------------------------------------------------

#include "platform/render/UiDrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
UI::RectTransform* UiRect(const char* name, Transform* parent, Vector2 aMin, Vector2 aMax, Vector2 size,
                          Vector2 pos) {
    GameObject* go = GameObject::CreateWith<UI::RectTransform>(name, parent);
    auto* rt = static_cast<UI::RectTransform*>(go->transform());
    rt->SetAnchors(aMin, aMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}
UI::Image* UiImage(UI::RectTransform* rt, Color c, const char* sprite = nullptr) {
    auto* img = rt->gameObject()->AddComponent<UI::Image>();
    img->SetColor(c);
    if (sprite) img->SetSpritePath(sprite);
    return img;
}
UI::Text* UiText(UI::RectTransform* rt, const std::string& s, float size) {
    auto* t = rt->gameObject()->AddComponent<UI::Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->alignment = UI::TextAlignment::Center;
    return t;
}

// A busy screen: a dimmed backdrop, a top bar with three currencies, a masked grid of twenty
// cards (panel, icon, rich-text label, a radial timer), a progress bar and five bottom buttons.
void BuildFullUi() {
    GameObject* root = GameObject::CreateWith<UI::RectTransform>("Hud");
    auto* canvas = root->AddComponent<UI::Canvas>();
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->uiScaleMode = UI::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    Transform* t = root->transform();
    UiImage(UiRect("Dim", t, {0, 0}, {1, 1}, {0, 0}, {0, 0}), Color{0, 0, 0, 0.35f});
    auto* top = UiRect("Top", t, {0, 1}, {1, 1}, {0, 90}, {0, -45});
    UiImage(top, Color{0.1f, 0.15f, 0.2f, 0.9f});
    const char* icons[] = {"Icons/Cash", "Icons/Gem", "Icons/Clover"};
    for (int i = 0; i < 3; ++i) {
        auto* pill = UiRect("Pill", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 52}, {-175.0f + 175 * i, 0});
        UiImage(pill, Color{0.2f, 0.25f, 0.3f, 1});
        UiImage(UiRect("Icon", pill, {0, 0.5f}, {0, 0.5f}, {44, 44}, {26, 0}), Color::white(), icons[i]);
        UiText(UiRect("Amount", pill, {0, 0}, {1, 1}, {-50, 0}, {22, 0}), "12.5k", 26);
    }
    auto* view = UiRect("Grid", t, {0, 0}, {1, 1}, {-40, -330}, {0, 20});
    UiImage(view, Color{1, 1, 1, 0.08f});
    view->gameObject()->AddComponent<UI::RectMask2D>();
    for (int i = 0; i < 20; ++i) {
        const float x = -180.0f + 120 * (i % 4), y = 270.0f - 150 * (i / 4);
        auto* card = UiRect("Card", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 140}, {x, y});
        UiImage(card, Color{0.95f, 0.9f, 0.8f, 1});
        UiImage(UiRect("Icon", card, {0.5f, 1}, {0.5f, 1}, {64, 64}, {0, -42}), Color::white(), "Icons/Room");
        UiText(UiRect("Label", card, {0, 0}, {1, 0}, {-8, 40}, {0, 26}),
               "<b>Room</b> <color=#c03020>" + std::to_string(i + 1) + "</color>", 20);
        auto* timer =
            UiImage(UiRect("Timer", card, {1, 1}, {1, 1}, {28, 28}, {-16, -16}), Color{0.2f, 0.7f, 0.3f, 1});
        timer->type = UI::ImageType::Filled;
        timer->SetFillAmount(0.05f * i);
    }
    auto* bar = UiRect("Bar", t, {0.5f, 0}, {0.5f, 0}, {420, 26}, {0, 170});
    UiImage(bar, Color{0.1f, 0.1f, 0.1f, 0.8f});
    auto* fill =
        UiImage(UiRect("Fill", bar, {0, 0}, {1, 1}, {-6, -6}, {0, 0}), Color{0.98f, 0.76f, 0.25f, 1});
    fill->type = UI::ImageType::Filled;
    fill->fillMethod = UI::FillMethod::Horizontal;
    fill->SetFillAmount(0.6f);
    UiText(UiRect("Percent", t, {0.5f, 0}, {0.5f, 0}, {300, 40}, {0, 210}), "60%", 28);
    for (int i = 0; i < 5; ++i) {
        auto* b = UiRect("Button", t, {0.5f, 0}, {0.5f, 0}, {96, 96}, {-212.0f + 106 * i, 70});
        UiImage(b, Color{0.25f, 0.5f, 0.85f, 1});
        UiText(UiRect("Caption", b, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Shop", 22);
    }
    canvas->UpdateCanvas();
}
}  // namespace

// Walking the busy screen into a draw list (texts cached, as in play).
static void BM_CollectFullUi(benchmark::State& state) {
    BuildWorld(0, 0);
    BuildFullUi();
    UiDrawList list;
    UI::CanvasDrawer::Collect(list);  // texts drawn once, as in play
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        list.Clear();
        UI::CanvasDrawer::Collect(list);
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
    state.counters["allocsPerFrame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    Application::ResetForTests();
}
BENCHMARK(BM_CollectFullUi)->Unit(benchmark::kMicrosecond);

// A whole frame: 500 primitives and the busy screen over them, at a drawing scale of arg / 100
// (a window's pixel density: 100 = 540x960, 150, 200 = 1080x1920), GPU work included (glFinish).
static void DrawFrameWorldAndUi(benchmark::State& state, bool shadows) {
    BuildWorld(500, 5);
    BuildFullUi();
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    SceneRenderer renderer;
    renderer.SetShadows(shadows);
    FrameStats stats;
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state) {
        stats = renderer.Render(static_cast<int>(540 * scale), static_cast<int>(960 * scale));
        renderer.Finish();
    }
    state.counters["allThreadsCpuMs"] =
        (ProcessCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
    state.counters["uiQuads"] = stats.uiQuads;
    state.counters["triangles"] = stats.triangles;
    state.counters["drawCalls"] = stats.drawCalls;
    Application::ResetForTests();
}
static void BM_DrawFrameWorldAndUi(benchmark::State& state) {
    DrawFrameWorldAndUi(state, true);
}
BENCHMARK(BM_DrawFrameWorldAndUi)->Arg(100)->Arg(125)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
// The same frame without the shadow map: what the shadows cost.
static void BM_DrawFrameWorldAndUiNoShadows(benchmark::State& state) {
    DrawFrameWorldAndUi(state, false);
}
BENCHMARK(BM_DrawFrameWorldAndUiNoShadows)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The CPU side of the same frame: walking the world and the UI and handing the GPU its batches.
// The GPU's previous frame is finished outside the timing. On llvmpipe the "GPU" is the CPU, and
// its vertex stage runs in this thread during the draw calls, so this overstates a real GPU's cost.
static void BM_DrawFrameWorldAndUiCpu(benchmark::State& state) {
    BuildWorld(500, 5);
    BuildFullUi();
    const float scale = static_cast<float>(state.range(0)) / 100.0f;
    SceneRenderer renderer;
    renderer.Render(static_cast<int>(540 * scale), static_cast<int>(960 * scale));  // textures made once
    long long allocs = 0;
    FrameStats stats;
    for (auto _ : state) {
        state.PauseTiming();
        renderer.Finish();
        const long long before = Bench::AllocationCount();
        state.ResumeTiming();
        stats = renderer.Render(static_cast<int>(540 * scale), static_cast<int>(960 * scale));
        state.PauseTiming();
        allocs += Bench::AllocationCount() - before;
        state.ResumeTiming();
    }
    renderer.Finish();
    // Ours, not the driver's: llvmpipe allocates inside some GL calls too.
    state.counters["allocsPerFrame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = stats.drawCalls;
    Application::ResetForTests();
}
BENCHMARK(BM_DrawFrameWorldAndUiCpu)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// 500 labels (a counter each, like a list of prices) all change their text, then the UI is walked
// into a draw list: what a screen of re-texted labels costs the CPU before anything is drawn.
static void BM_ReTextLabels500(benchmark::State& state) {
    BuildWorld(0, 0);
    GameObject* root = GameObject::CreateWith<UI::RectTransform>("Labels");
    auto* canvas = root->AddComponent<UI::Canvas>();
    std::vector<UI::Text*> labels;
    for (int i = 0; i < 500; ++i) {
        auto* rt = UiRect("Label", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 20},
                          {-250.0f + (i % 5) * 100, -450.0f + (i / 5) * 9});
        labels.push_back(UiText(rt, "0", 14));
    }
    canvas->UpdateCanvas();
    UiDrawList list;
    UI::CanvasDrawer::Collect(list);
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (size_t i = 0; i < labels.size(); ++i) labels[i]->SetText(std::to_string(n * 7 + i) + " gold");
        list.Clear();
        UI::CanvasDrawer::Collect(list);
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
    Application::ResetForTests();
}
BENCHMARK(BM_ReTextLabels500)->Unit(benchmark::kMillisecond);
