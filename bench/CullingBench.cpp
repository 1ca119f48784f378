// Distance culling of a busy world: 2,000 cullables spread over a 200 x 200 ground, checked
// against a camera that walks across it, every frame (the manager normally checks twice a second).
#include <benchmark/benchmark.h>

#include "game/level/places/world/DistanceCullable.h"
#include "game/level/places/world/DistanceCullingManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"

namespace {

void BM_Culling2000Cullables(benchmark::State& state) {
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
    Platform::Clock::UseVirtual(true);
    Platform::Application::ResetForTests();
    auto* manager =
        Platform::GameObject::Create("Culling")->AddComponent<Game::Level::DistanceCullingManager>();
    const auto mode = static_cast<Game::Level::CullMode>(state.range(0));
    for (int i = 0; i < 2000; ++i) {
        auto* go = Platform::GameObject::Create("Decor");
        go->transform()->SetPosition(
            {static_cast<float>(i % 45) * 4.5f - 100, 0, static_cast<float>(i / 45) * 4.5f - 100});
        go->AddComponent<Platform::MeshRenderer>();
        go->SetActive(false);
        go->AddComponent<Game::Level::DistanceCullable>()->SetMode(mode);
        go->SetActive(true);
    }
    Platform::Application::Step();
    float x = -100;
    for (auto _ : state) {
        x = x > 100 ? -100 : x + 0.5f;  // a player walking; objects cross the edge every frame
        manager->UpdateCulling({x, 10, 0});
        benchmark::DoNotOptimize(manager->ActiveCount());
    }
    state.counters["culled"] = manager->CulledCount();
    Platform::Application::ResetForTests();
}
BENCHMARK(BM_Culling2000Cullables)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
