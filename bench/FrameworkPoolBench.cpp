/*
 * Measures two helpers used by the interface: an object pool's hand-out and return, and the
 * resizing of a rectangle. Both build their objects in a freshly reset application and reset it
 * again at the end.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "kit/pool/ZoObjectPool.h"
#include "kit/utils/RectTransformExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"

namespace {
// Has no behaviour of its own, so the timing shows the pool's work.
struct PooledIcon : Platform::MonoBehaviour {};
}  // namespace

// Handing out a warm pool's copies and returning them one by one (each return checks the copy is
// not already waiting).
static void BM_ZoPoolGetAndRemove(benchmark::State& state) {
    Platform::Clock::UseVirtual(true);
    Platform::Application::ResetForTests();
    auto* container = Platform::GameObject::Create("container");
    auto* prefab = Platform::GameObject::Create("Icon")->AddComponent<PooledIcon>();
    Dask::Utils::ZoObjectPool<PooledIcon> pool(prefab, container->transform());
    std::vector<PooledIcon*> items(static_cast<size_t>(state.range(0)));
    // One untimed round first: it leaves the pool holding as many copies as a timed round takes,
    // so the loop reuses them instead of creating new ones.
    for (auto*& item : items) item = pool.Get();
    for (auto* item : items) pool.Remove(item);
    for (auto _ : state) {
        for (auto*& item : items) item = pool.Get();
        for (auto* item : items) pool.Remove(item);
    }
    // One item is a Get together with its Remove.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Platform::Application::ResetForTests();
}
BENCHMARK(BM_ZoPoolGetAndRemove)->Arg(16)->Arg(256);

// Resizing a stretched rectangle around its pivot (text sizers do this per change).
static void BM_RectSetSize(benchmark::State& state) {
    Platform::Application::ResetForTests();
    auto* parent = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("parent");
    auto* go = Platform::GameObject::CreateWith<Platform::UI::RectTransform>("rect", parent->transform());
    auto* rt = static_cast<Platform::UI::RectTransform*>(go->transform());
    rt->SetPivot({0, 1});
    float w = 10;
    for (auto _ : state) {
        RectTransformExtensions::SetSize(rt, {w, 20});
        // The width climbs from 10 to 501 and drops back to 10, so each call asks for a size other
        // than the current one.
        w = w > 500 ? 10 : w + 1;
        benchmark::DoNotOptimize(rt->rect());
    }
    Platform::Application::ResetForTests();
}
BENCHMARK(BM_RectSetSize);
