#include <benchmark/benchmark.h>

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

// Drawing one 540x960 frame of a scene with N primitives (one in ten see-through) and 5 emitters.
static void BM_DrawFramePrimitives(benchmark::State& state) {
    BuildWorld(static_cast<int>(state.range(0)), 5);
    SceneRenderer renderer;
    Image frame(540, 960);
    FrameStats stats;
    for (auto _ : state) {
        stats = renderer.Draw(frame);
        benchmark::DoNotOptimize(frame.Data());
    }
    state.counters["triangles"] = stats.triangles;
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Application::ResetForTests();
}
BENCHMARK(BM_DrawFramePrimitives)->Arg(500)->Arg(50)->Unit(benchmark::kMillisecond);

// The same frame at 2x (a HiDPI window).
static void BM_DrawFrameHiDpi(benchmark::State& state) {
    BuildWorld(500, 5);
    SceneRenderer renderer;
    Image frame(1080, 1920);
    for (auto _ : state) {
        renderer.Draw(frame);
        benchmark::DoNotOptimize(frame.Data());
    }
    Application::ResetForTests();
}
BENCHMARK(BM_DrawFrameHiDpi)->Unit(benchmark::kMillisecond);
