/*
 * Times two ways of keeping large key sets, a JSON model file and an SQLite key-value store, along
 * with one text-formatting call. The storage benchmarks each work in their own directory under the
 * system temp path, prepare it before the timed loop and delete it at the end. Their entry count
 * comes from the benchmark argument, 300 or 5000.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/storage/SaveFileSystem.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "platform/text/Format.h"

namespace {

std::filesystem::path BenchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("moorvale-bench-" + std::string(name));
    // The name is fixed, so leftovers of an interrupted run are cleared first. The directory
    // itself is not created here.
    std::filesystem::remove_all(dir);
    return dir;
}

// The typed key-value save's model with `n` entries, as the save owner writes it.
nlohmann::json GeneralData(int n) {
    // Starting from an object keeps DataDict an empty object rather than null when n is 0.
    nlohmann::json dict = nlohmann::json::object();
    for (int i = 0; i < n; ++i)
        dict["IsPurchasedHotel1Room" + std::to_string(i)] = {{"Data", std::to_string(i)}, {"Type", 0}};
    return {{"Version", 7}, {"DataDict", dict}};
}

void BM_SaveFileLargeKeySet(benchmark::State& state) {
    auto dir = BenchDir("savefile");
    Platform::SaveFileSystem fs(dir);
    const auto model = GeneralData(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(fs.SaveNow("GeneralData", model));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(fs.FileFor("GeneralData")));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveFileLargeKeySet)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LoadFileLargeKeySet(benchmark::State& state) {
    auto dir = BenchDir("loadfile");
    Platform::SaveFileSystem fs(dir);
    fs.SaveNow("GeneralData", GeneralData(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(fs.LoadNow("GeneralData"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadFileLargeKeySet)->Arg(5000)->Unit(benchmark::kMillisecond);

// Every key rewritten, then one commit: the store's flush after a busy second.
void BM_KeyValueStoreSaveLargeKeySet(benchmark::State& state) {
    auto dir = BenchDir("kv");
    auto store = Platform::SqliteKeyValueStore::Open(dir / "prefs.sqlite");
    const int n = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Adding the round changes each value every time: key 0 gets 1 in the first iteration and
        // 2 in the second, so no pass rewrites what is already stored.
        for (int i = 0; i < n; ++i) store->SetInt("LvlHotel1Room" + std::to_string(i), i + round);
        store->Save();
    }
    // Lets go of the store before its directory is removed.
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KeyValueStoreSaveLargeKeySet)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_FormatCashText(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Platform::Format("{0} of {1:N0} ({2:0.##})", ++i, 1234567, 3.14159));
}
BENCHMARK(BM_FormatCashText);

}  // namespace
