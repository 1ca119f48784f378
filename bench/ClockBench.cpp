/*
 * Times one reading of the engine clock, kept from being optimized away.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Clock.h"

static void BM_ClockReading(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Platform::Clock::NowSeconds());
}
BENCHMARK(BM_ClockReading);
