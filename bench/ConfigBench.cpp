/*
 * Measures the design tables at three depths: loading them all, parsing one from memory, and
 * finding a record by id. A last benchmark parses an item list from text.
 */
#include <benchmark/benchmark.h>

#include "game/core/config/ConfigManager.h"
#include "game/core/data/OrlItemUtils.h"
#include "platform/engine/Log.h"

// Start-up cost of the design tables: reading and parsing all eighteen texts and indexing them.
static void BM_ConfigManagerInitAllTables(benchmark::State& state) {
    // Keeps the cost of writing log lines to the terminal out of the timing.
    Platform::Debug::SetStderrEnabled(false);
    for (auto _ : state) {
        Orl::Config::ConfigManager::Init();
        benchmark::DoNotOptimize(Orl::Config::ConfigManager::ConfigShop.Records().size());
    }
    Orl::Config::ConfigManager::Clear();
    Platform::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_ConfigManagerInitAllTables)->Unit(benchmark::kMicrosecond);

// Parsing alone, from text already in memory (the shop, the widest table).
static void BM_ConfigShopParse(benchmark::State& state) {
    const auto text = Brisko::ConfigSystem::ConfigTextSource::LoadText("Configs/ConfigShop").value_or("");
    for (auto _ : state) {
        // A new table each pass, so parsing never meets records from the pass before.
        Orl::Config::ConfigShop shop;
        shop.LoadFromString(text);
        benchmark::DoNotOptimize(shop.GetById(40));
    }
}
BENCHMARK(BM_ConfigShopParse)->Unit(benchmark::kMicrosecond);

static void BM_ConfigShopLookup(benchmark::State& state) {
    Orl::Config::ConfigManager::Init();
    int id = 16;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Orl::Config::ConfigManager::ConfigShop.GetById(id));
        // Walks the 48 ids from 16 to 63 and starts over, so the lookups are not all for one
        // record.
        id = id == 63 ? 16 : id + 1;
    }
    Orl::Config::ConfigManager::Clear();
}
BENCHMARK(BM_ConfigShopLookup);

// The text holds four entries parted by semicolons, two with two numbers and two with three, so
// both lengths are parsed.
static void BM_ParseItemList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Orl::OrlItemUtils::ParseStringToListItem("2_300;3_10;34_105_1;39_10000_1"));
}
BENCHMARK(BM_ParseItemList);
