#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/tween/TweenManager.h"

using namespace Platform::Tweening;

namespace {

// 10,000 endless tweens over plain floats and vectors, mixed eases, the way a busy level looks.
// clutter: bytes of other objects made (and kept) between two tweens, as a running game does
// while it starts tweens here and there.
void TweenFrame(benchmark::State& state, size_t clutter) {
    const int count = static_cast<int>(state.range(0));
    TweenManager tweens;
    tweens.Reserve(static_cast<size_t>(count));
    std::vector<float> floats(static_cast<size_t>(count));
    std::vector<Vec3> vectors(static_cast<size_t>(count));
    std::vector<std::unique_ptr<char[]>> others;
    for (int i = 0; i < count; ++i) {
        if (clutter > 0) others.push_back(std::make_unique<char[]>(clutter + 16 * (i % 5)));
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
void BM_TweenFrame(benchmark::State& state) {
    TweenFrame(state, 0);
}
BENCHMARK(BM_TweenFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same tweens made among other objects of a few hundred bytes each: the manager's slab keeps
// them together anyway, so this should cost what BM_TweenFrame does.
void BM_TweenFrameScattered(benchmark::State& state) {
    TweenFrame(state, 384);
}
BENCHMARK(BM_TweenFrameScattered)->Arg(10000)->Unit(benchmark::kMicrosecond);

// What BM_TweenFrame cannot go below: the same loops, eases and setter calls over a flat array
// of bare numbers, with none of a tween's bookkeeping (callbacks, targets, kills, sequences).
void BM_TweenFrameFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    struct Bare {
        double duration, time;
        Ease ease;
        bool yoyo;
        std::function<void(double)> show;
    };
    std::vector<float> floats(static_cast<size_t>(count));
    std::vector<Vec3> vectors(static_cast<size_t>(count));
    std::vector<Bare> bare;
    bare.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto ease = static_cast<Ease>(1 + i % 31);
        float* f = &floats[static_cast<size_t>(i)];
        Vec3* v = &vectors[static_cast<size_t>(i)];
        if (i % 2 == 0)
            bare.push_back({1.0 + (i % 7) * 0.1, 0.016, ease, true,
                            [f](double e) { *f = static_cast<float>(100.0 * e); }});
        else
            bare.push_back({0.8, 0.016, ease, false, [v](double e) {
                                *v = {float(e), float(2 * e), float(3 * e)};
                            }});
    }
    for (auto _ : state) {
        for (Bare& b : bare) {
            b.time += 0.016;
            const int k = static_cast<int>(b.time / b.duration);
            double t = std::clamp((b.time - k * b.duration) / b.duration, 0.0, 1.0);
            if (b.yoyo && k % 2 == 1) t = 1.0 - t;
            b.show(Evaluate(b.ease, static_cast<float>(t)));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TweenFrameFloor)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
