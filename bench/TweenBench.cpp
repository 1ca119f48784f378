#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/tween/TweenManager.h"

using namespace Platform::Tweening;

namespace {

// 10,000 endless tweens over plain floats and vectors, mixed eases, the way a busy level looks.
void BM_TweenFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TweenManager tweens;
    tweens.Reserve(static_cast<size_t>(count));
    std::vector<float> floats(static_cast<size_t>(count));
    std::vector<Vec3> vectors(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto ease = static_cast<Ease>(1 + i % 31);
        if (i % 2 == 0) {
            float* f = &floats[static_cast<size_t>(i)];
            tweens
                .To<float>([f] { return *f; }, [f](const float& v) { *f = v; }, 100.0f, 1.0f + (i % 7) * 0.1f)
                ->SetEase(ease)
                .SetLoops(-1, LoopType::Yoyo)
                .SetTarget(i);
        } else {
            Vec3* v = &vectors[static_cast<size_t>(i)];
            tweens.To<Vec3>([v] { return *v; }, [v](const Vec3& x) { *v = x; }, Vec3{1, 2, 3}, 0.8f)
                ->SetEase(ease)
                .SetLoops(-1, LoopType::Restart)
                .SetTarget(i);
        }
    }
    tweens.Update(0.016f, 0.016f);  // starts them all (reads start values)
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = Bench::AllocationCount();
        tweens.Update(0.016f, 0.016f);
        allocations += Bench::AllocationCount() - before;
        benchmark::ClobberMemory();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(count);
}
BENCHMARK(BM_TweenFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same count inside 1,000 sequences of ten, to price the timeline walk.
void BM_TweenSequencesFrame(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> floats(10000);
    for (int s = 0; s < 1000; ++s) {
        auto seq = tweens.CreateSequence();
        for (int i = 0; i < 10; ++i) {
            float* f = &floats[static_cast<size_t>(s * 10 + i)];
            seq->Join(tweens.To<float>([f] { return *f; }, [f](const float& v) { *f = v; }, 1.0f, 1.0f)
                          ->SetEase(Ease::OutQuad)
                          .shared_from_this());
        }
        seq->SetLoops(-1, LoopType::Yoyo);
    }
    tweens.Update(0.016f, 0.016f);
    for (auto _ : state) {
        tweens.Update(0.016f, 0.016f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TweenSequencesFrame)->Unit(benchmark::kMicrosecond);

// Creating and finishing short tweens: the cost of churn (allocation happens here, by design).
void BM_TweenCreateAndComplete(benchmark::State& state) {
    TweenManager tweens;
    float f = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            tweens.To<float>([&f] { return f; }, [&f](const float& v) { f = v; }, 1.0f, 0.01f);
        tweens.Update(0.02f, 0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenCreateAndComplete);

}  // namespace
