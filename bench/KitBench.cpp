/*
 * Times three small services of the kit and the platform on their own: an object pool, a word
 * filter and a text resource read. The pool and filter cases build their state before the timed
 * loop and reset it afterwards, since that state is shared by the whole process and would leak
 * into the next case. Argument values set the pool's item count and the filter's word count, so
 * comparing runs shows how cost grows.
 */
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "kit/pool/BriskoObjectPool.h"
#include "kit/utils/BadWordExtension.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"

// Taking an instance from a warm pool and hiding it again (the reward-flight pattern).
static void BM_PoolGetAndReturn(benchmark::State& state) {
    Platform::Clock::UseVirtual(true);
    Platform::Application::ResetForTests();
    auto* container = Platform::GameObject::Create("container");
    auto* pool = container->AddComponent<Brisko::Utils::BriskoObjectPool>();
    pool->SetContainer(container->transform());
    pool->SetPrefab(Platform::Template::FromJson(
        {{"root", {{"name", "Coin"}, {"components", {{{"type", "BriskoObjectPoolItem"}}}}}}}, "bench"));
    std::vector<Brisko::Utils::BriskoObjectPoolItem*> items;
    // Taking every item before any is hidden makes the pool supply range(0) instances at once.
    // Hiding them then leaves that many idle for the timed loop.
    for (int i = 0; i < state.range(0); ++i) items.push_back(pool->Get());
    for (auto* item : items) item->gameObject()->SetActive(false);
    // Read after the warm-up, so creating the instances stays out of allocs/item. With 16 items
    // and 100 iterations the difference is divided by 1600.
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        // The reference stores the pointer just handed out, because the pool need not return
        // instances in the same order.
        for (auto*& item : items) item = pool->Get();
        for (auto* item : items) item->gameObject()->SetActive(false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs/item"] =
        benchmark::Counter(static_cast<double>(Bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations() * state.range(0)));
    Platform::Application::ResetForTests();
}
BENCHMARK(BM_PoolGetAndReturn)->Arg(16)->Arg(256);

// Filtering a typed name against a list of forbidden words.
static void BM_WordFilter(benchmark::State& state) {
    std::vector<std::string> words;
    for (int i = 0; i < state.range(0); ++i) words.push_back("word" + std::to_string(i));
    Dask::Utils::BadWordExtension::Init(words);
    // The dotted "w.o.r.d7" spells word7, which is on the list for both 10 and 200 words.
    const std::string name = "Player w.o.r.d7 from the north, quite a long name";
    for (auto _ : state) benchmark::DoNotOptimize(Dask::Utils::BadWordExtension::FilterBadwords(name));
    Dask::Utils::BadWordExtension::Reset();
}
BENCHMARK(BM_WordFilter)->Arg(10)->Arg(200);

// A text resource read through the confined store (path checks plus the file read).
static void BM_ResourceLoadText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Resources::LoadText("Configs/ConfigShop"));
}
BENCHMARK(BM_ResourceLoadText);
