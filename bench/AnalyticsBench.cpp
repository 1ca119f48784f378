// Analytics: one typed event through the manager into the backend sink's persisted queue (the
// allocations per event are reported: in the steady state only the event's own copy in the
// queue allocates), and a queue of 10,000 events written to disk and read back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "bench/AllocationCounter.h"
#include "kit/analytics/AnalyticsManager.h"
#include "platform/services/BackendAnalyticsSink.h"

namespace {

std::filesystem::path ScratchFile(const char* name) {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("moorvale-analytics-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

void BM_LogOneEvent(benchmark::State& state) {
    using Brisko::Analytics::AnalyticsManager;
    const auto file = ScratchFile("queue.log");
    AnalyticsManager::ResetForTests();
    AnalyticsManager::SetService(std::make_shared<Platform::BackendAnalyticsSink>(file));
    AnalyticsManager::SetServiceReady(true);
    // The event as a caller builds it, once: what the manager and the sink add is measured.
    const std::vector<Brisko::Analytics::Param> params{
        {"play_mode", "Moorvale"}, {"level", "12"},  {"virtual_currency_name", "Cash"}, {"amount", 40},
        {"balance", 1200},         {"item", "Room"}, {"item_type", "Continuity"},       {"booster", "None"}};
    for (int i = 0; i < 5000; ++i) AnalyticsManager::LogEvent("resource_source", params);
    const long long before = Bench::AllocationCount();
    for (auto _ : state) AnalyticsManager::LogEvent("resource_source", params);
    state.counters["allocs/event"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    AnalyticsManager::ResetForTests();
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_LogOneEvent);

void BM_QueueTenThousandWrittenAndReadBack(benchmark::State& state) {
    const auto file = ScratchFile("queue.log");
    const std::string body =
        R"({"Name":"resource_source","TimeMs":1800000000000,"Params":[["amount",40],["item","Room"]]})";
    for (auto _ : state) {
        std::filesystem::remove(file);
        {
            Platform::AnalyticsEventQueue queue(file, 20000);
            for (int i = 0; i < 10000; ++i) queue.Push(body);
        }
        Platform::AnalyticsEventQueue again(file, 20000);
        benchmark::DoNotOptimize(again.Size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_QueueTenThousandWrittenAndReadBack)->Unit(benchmark::kMillisecond);

}  // namespace
