// Writes content/Replays/ToWorld2.txt: plays world 1 from a fresh save to world 2 with
// ToWorld2Player and records every event it fed. Opt-in, as it rewrites a committed file:
//   build/dev/moorvale_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ToWorld2Recorder.DISABLED_*'
// Regenerate after a change to the game's rules or content that the play test reports.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/play/AppRunSupport.h"
#include "tests/play/ToWorld2Player.h"

namespace {

constexpr unsigned kSeed = 1;
// Simulated time the recording may take at most.
constexpr double kMaxSeconds = 3 * 3600;

class ToWorld2Recorder : public PlayTest::AppRunFixture {};

TEST_F(ToWorld2Recorder, DISABLED_PlaysWorld1ToWorld2AndWritesTheScript) {
    auto* start = StartApp(kSeed);
    ASSERT_NE(start, nullptr);
    PlayTest::ToWorld2Player player(Platform::Time::unscaledTime(), start);
    SetPoller([&] { player.Poll(); });
    std::string lastStage;
    const int frames = static_cast<int>(kMaxSeconds * 60);
    for (int i = 0; i < frames && !player.done; ++i) {
        Platform::Application::Step();
        if (player.stage != lastStage || i % 1200 == 0) {
            lastStage = player.stage;
            auto gm = Game::States::GamePlayState::gameManager.lock();
            std::fprintf(stderr, "[%7.1f s] %-12s level %d progress %d cash %d %s\n", i / 60.0,
                         player.stage.c_str(), gm ? gm->Model->LoadLvl() : 0,
                         gm ? gm->Model->LoadProgress() : 0, gm ? gm->Model->MoorvaleCash() : 0,
                         player.Describe().c_str());
        }
    }
    SetPoller({});
    ASSERT_TRUE(player.done) << "world 2 not reached; stuck at " << player.stage;

    std::ofstream out(MOORVALE_SOURCE_DIR "/content/Replays/ToWorld2.txt", std::ios::trunc);
    out << "# A fresh save played through world 1 by touches and automatic play: buy and upgrade every\n"
           "# place, clean and check in until staff is hired, take the elevator and travel to world 2.\n"
           "# Written by tests/play/ToWorld2ScriptRecorder.cpp (seed "
        << kSeed
        << "); regenerate with\n"
           "#   build/dev/moorvale_tests --gtest_also_run_disabled_tests "
           "--gtest_filter='ToWorld2Recorder.DISABLED_*'\n"
           "# seconds  event  x    y\n";
    for (auto& line : player.Lines()) out << line << "\n";
    ASSERT_TRUE(out.good());
}

}  // namespace
