/*
 * Compares ways of calling a thousand listeners once per pass: through the timer's tick event with
 * handlers bound at run time or at compile time, through a bare listener list whose membership
 * changes, and through plain function pointers. All but the last also read the allocation counter
 * before and after the loop and report the average per pass.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/AllocationCounter.h"
#include "kit/core/timer/Timer.h"

namespace {

// A handler that does next to nothing, so that the time measured is the dispatch and not the work.
struct Listener {
    int ticks = 0;
    void OnTick() { ++ticks; }
};

}  // namespace

// One TICK dispatch to 1,000 member-function listeners.
static void BM_TimerTickDispatch1000(benchmark::State& state) {
    double now = 0;
    // The timer gets its time from this lambda, which reads the local variable by reference, so
    // time moves only when the loop adds to it.
    Game::Core::Timer timer([&now] { return now; });
    // Created at full size and not grown afterwards: the handlers keep the address of each
    // element, and a reallocation would leave them dangling.
    std::vector<Listener> listeners(1000);
    for (auto& l : listeners) timer.TICK() += {&l, &Listener::OnTick};
    // Read after the subscriptions, so what they allocate is not charged to the frames.
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        now += 1.0 / 60;
        timer.Update();
    }
    // Divided as doubles to keep fractions: 2 allocations over 200 passes show as 0.01 instead of
    // 0.
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(listeners.data());
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TimerTickDispatch1000);

// The same with handlers bound at compile time (Delegate::Bind).
static void BM_TimerTickDispatch1000Bound(benchmark::State& state) {
    double now = 0;
    Game::Core::Timer timer([&now] { return now; });
    std::vector<Listener> listeners(1000);
    using Cb = Platform::Delegate<void()>;
    // The method is a template argument here, so the object's address is the only thing handed
    // over at run time.
    for (auto& l : listeners) timer.TICK() += Cb::Bind<&Listener::OnTick>(&l);
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        now += 1.0 / 60;
        timer.Update();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(listeners.data());
}
BENCHMARK(BM_TimerTickDispatch1000Bound);

// The same list while one listener leaves and rejoins each frame (slot emptied, compaction after).
static void BM_TimerTickDispatchWithChurn(benchmark::State& state) {
    Game::Core::OneListener<> list;
    // Reserved ahead of the allocation count and well above the 1000 listeners, which leaves room
    // for entries that rejoin before the emptied slots are compacted.
    list.Reserve(2048);
    std::vector<Listener> listeners(1000);
    for (auto& l : listeners) list.Add({&l, &Listener::OnTick});
    std::size_t i = 0;
    const long long before = Bench::AllocationCount();
    for (auto _ : state) {
        // Takes the listeners in turn and wraps at the end. The chosen one is out while the list
        // is invoked, so 999 of the 1000 are called in a pass.
        Listener& l = listeners[i++ % listeners.size()];
        list.Remove({&l, &Listener::OnTick});
        list.Invoke();
        list.Add({&l, &Listener::OnTick});
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(listeners.data());
}
BENCHMARK(BM_TimerTickDispatchWithChurn);

// Floor for comparison: 1,000 plain indirect calls through a function-pointer array.
static void BM_IndirectCalls1000(benchmark::State& state) {
    std::vector<Listener> listeners(1000);
    using Fn = void (*)(Listener*);
    std::vector<Fn> calls(1000, [](Listener* l) { l->OnTick(); });
    // Makes the array's contents opaque to the compiler, which could otherwise see the single
    // target and inline the calls this case is meant to price.
    benchmark::DoNotOptimize(calls.data());
    for (auto _ : state) {
        for (std::size_t i = 0; i < calls.size(); ++i) calls[i](&listeners[i]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IndirectCalls1000);
