/*
 * Times the text and image work behind a screen: measuring string widths, laying out and parsing
 * rich text, generating an icon and encoding a PNG. The measuring and layout cases take their
 * strings from one shared generator and prepare them outside the timed part. Each result is passed
 * to DoNotOptimize, without which the compiler could drop work whose outcome nobody reads.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/render/FontCache.h"
#include "platform/render/IconGenerator.h"
#include "platform/render/Png.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

using namespace Platform;

namespace {

// A thousand short UI texts like a busy HUD shows: names, amounts, timers.
std::vector<std::string> Texts() {
    std::vector<std::string> out;
    out.reserve(1000);
    const char* words[] = {"Room", "Cash", "Upgrade", "Reception", "Sauna", "Guest", "Level", "Cleaner"};
    // Multiplying by 37 gives each text its own number, so no two are equal: i = 0 gives "Room 0
    // coins left", i = 1 gives "Cash 37 k" and i = 3 gives "Reception 111 coins left".
    for (int i = 0; i < 1000; ++i)
        out.push_back(std::string(words[i % 8]) + " " + std::to_string(i * 37) +
                      (i % 3 ? " k" : " coins left"));
    return out;
}

}  // namespace

static void BM_MeasureThousandRuns(benchmark::State& state) {
    const auto texts = Texts();
    const auto font = FontCache::Get(FontFace::Regular, 24);
    for (auto _ : state) {
        int total = 0;
        // The same thousand strings are measured in each pass, so from the second pass on the font
        // has seen them all.
        for (const auto& t : texts) total += font->MeasureWidth(t);
        benchmark::DoNotOptimize(total);
    }
    // The factor has to match the number of strings Texts() returns, or the items-per-second
    // figure is off.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MeasureThousandRuns)->Unit(benchmark::kMillisecond);

// The same with texts never seen before (the size cache misses every time).
static void BM_MeasureThousandNewRuns(benchmark::State& state) {
    const auto texts = Texts();
    const auto font = FontCache::Get(FontFace::Regular, 24);
    // The round number goes into each suffix, so a string does not come back in a later pass:
    // "Room 0 coins left#0" is followed by "Room 0 coins left#1".
    int round = 0;
    for (auto _ : state) {
        // Building the new strings allocates a lot, so the clock stands still until they are
        // ready.
        state.PauseTiming();
        std::vector<std::string> fresh;
        fresh.reserve(texts.size());
        for (const auto& t : texts) fresh.push_back(t + "#" + std::to_string(round));
        ++round;
        state.ResumeTiming();
        int total = 0;
        for (const auto& t : fresh) total += font->MeasureWidth(t);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MeasureThousandNewRuns)->Unit(benchmark::kMillisecond);

static void BM_LayoutThousandRichRuns(benchmark::State& state) {
    std::vector<TextRun> runs;
    TextStyle base;
    base.size = 22;
    for (const auto& t : Texts()) {
        auto parsed = RichText::Parse("<b>" + t + "</b> earns <color=#ffcc00>" + t + "</color> ", base);
        runs.insert(runs.end(), parsed.begin(), parsed.end());
        // One parse adds several runs at once, so the list may step over 1000 before the loop
        // stops.
        if (runs.size() >= 1000) break;
    }
    // Cuts the overshoot so that exactly 1000 runs are laid out, the number the item count below
    // relies on.
    runs.resize(1000);
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Layout(runs, 400));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LayoutThousandRichRuns)->Unit(benchmark::kMillisecond);

static void BM_ParseRichText(benchmark::State& state) {
    const std::string markup =
        "Earn <b>500</b> <sprite name=\"cash\"> and <color=#ffcc00><size=30>2x</size></color> gems";
    for (auto _ : state) benchmark::DoNotOptimize(RichText::Parse(markup, TextStyle{}));
}
BENCHMARK(BM_ParseRichText);

static void BM_GenerateIcon128(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(IconGenerator::Generate("Reception", 128));
}
BENCHMARK(BM_GenerateIcon128)->Unit(benchmark::kMicrosecond);

static void BM_EncodePng512(benchmark::State& state) {
    // The picture is put together once, before the loop, so only the encoding is timed.
    Image img(512, 512, {30, 120, 200, 255});
    img.Draw(IconGenerator::Generate("Shot", 256), 128, 128);
    for (auto _ : state) benchmark::DoNotOptimize(Png::Encode(img));
}
BENCHMARK(BM_EncodePng512)->Unit(benchmark::kMillisecond);
