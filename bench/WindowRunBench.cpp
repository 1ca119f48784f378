// What the game holds while a player plays it in a window: scripts/footprint starts the real
// executable on a private Xvfb display with automatic play on, and reads its threads and peak
// resident memory from /proc while it runs; this benchmark reports them beside the frame figures.
// MOORVALE_WINDOW_SECONDS sets the run's length (default 60 real seconds, 480 for the
// eight-minute session) and MOORVALE_BINARY another build of the game to measure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void BM_WindowRunThreadsAndPeakMemory(benchmark::State& state) {
    if (std::system("command -v Xvfb > /dev/null 2>&1") != 0) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    const char* binaryEnv = std::getenv("MOORVALE_BINARY");
    const char* secondsEnv = std::getenv("MOORVALE_WINDOW_SECONDS");
    const std::string command = std::string("python3 '") + MOORVALE_SOURCE_DIR +
                                "/scripts/footprint' --binary '" +
                                (binaryEnv && *binaryEnv ? binaryEnv : MOORVALE_BINARY) + "' --seconds " +
                                (secondsEnv && *secondsEnv ? secondsEnv : "60") + " -- --content-dir '" +
                                MOORVALE_SOURCE_DIR + "/content' 2>&1";
    double threads = -1, peakMb = -1;
    std::string report;
    for (auto _ : state) {
        std::unique_ptr<FILE, int (*)(FILE*)> out(::popen(command.c_str(), "r"), ::pclose);
        if (!out) {
            state.SkipWithError("scripts/footprint could not be started");
            return;
        }
        char line[512];
        while (std::fgets(line, sizeof line, out.get())) {
            report += line;
            std::sscanf(line, "threads: %lf at most", &threads);
            std::sscanf(line, "peak RSS: %lf MB", &peakMb);
        }
    }
    if (threads < 0 || peakMb < 0) {
        state.SkipWithError(("the window run gave no figures:\n" + report).c_str());
        return;
    }
    state.counters["threads_peak"] = threads;
    state.counters["rss_peak_MB"] = peakMb;
}
BENCHMARK(BM_WindowRunThreadsAndPeakMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
