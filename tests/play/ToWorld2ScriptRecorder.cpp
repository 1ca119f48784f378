// Records one segment of content/Replays/ToWorld2/: plays world 1 with ToWorld2Player from the
// save the previous segment left (a fresh save for the first) for about a segment's length, then
// quits and writes the segment's input script, the save it leaves and what it ends on. Opt-in, as
// it rewrites committed files; scripts/record_replays records every segment, each in a process of
// its own as the replay test runs it:
//   MOORVALE_RECORD_SEGMENT=N build/dev/moorvale_tests --gtest_also_run_disabled_tests
//       --gtest_filter='ToWorld2Recorder.DISABLED_*'
// Regenerate after a change to the game's rules or content that the segment test reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/ModelChecksum.h"
#include "tests/play/AppRunSupport.h"
#include "tests/play/ReplaySegmentSupport.h"
#include "tests/play/ToWorld2Player.h"

namespace {

namespace Seg = PlayTest::Segments;

constexpr unsigned kSeed = 1;
// Game time a segment plays before it looks for a moment to stop, unless told otherwise.
constexpr double kSegmentSeconds = 600;
// Simulated time one segment may take at most.
constexpr double kMaxSeconds = 3 * 3600;

class ToWorld2Recorder : public PlayTest::AppRunFixture {};

double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

TEST_F(ToWorld2Recorder, DISABLED_PlaysWorld1ToWorld2AndWritesTheScript) {
    const int index = static_cast<int>(EnvNumber("MOORVALE_RECORD_SEGMENT", 1));
    const double segmentSeconds = EnvNumber("MOORVALE_SEGMENT_SECONDS", kSegmentSeconds);
    ASSERT_GE(index, 1);
    auto manifest = Seg::LoadManifest();
    if (index == 1) {
        std::filesystem::remove_all(Seg::Root());
        std::filesystem::create_directories(Seg::Root());
        manifest = {{"seed", kSeed}, {"segments", nlohmann::json::array()}};
    }
    auto& segments = manifest["segments"];
    ASSERT_EQ(segments.size(), static_cast<size_t>(index - 1)) << "segments are recorded in order";
    double offset = 0;
    for (const auto& s : segments) offset += s["frames"].get<int>() / 60.0;
    if (index > 1) {
        ASSERT_FALSE(segments.back().contains("reachesWorld2")) << "the last segment is already recorded";
        Seg::RestoreSave(Seg::SaveAfter(Seg::Name(index - 1)), Platform::Paths::DataDir());
    }

    Seg::PinnedCalendar calendar(offset);
    Seg::TakeTodaysAttendance(Platform::Paths::DataDir(), Seg::PinnedCalendar::NowMs() / 1000);
    auto* start = StartApp(kSeed);
    ASSERT_NE(start, nullptr);
    calendar.PinBackend();
    PlayTest::ToWorld2Player player(Platform::Time::unscaledTime(), start);
    SetPoller([&] { player.Poll(); });
    const auto gm = [] { return Game::States::GamePlayState::gameManager.lock(); };
    const auto playing = [&](int world) {
        auto g = gm();
        return start->CurrentStateName() == "GamePlayState" && g && g->Model->Hotel == world;
    };
    // A segment stops between taps, in play with no popup up, and not once the elevator is bought:
    // from there on to world 2 is one go.
    const auto canStop = [&] {
        auto g = gm();
        return player.Idle() && playing(1) && !Dask::UI::UIManager::GetTopVisiblePopup() &&
               !(g->Elevator && g->Elevator->Model.IsPurchased);
    };
    nlohmann::json entry = {{"name", Seg::Name(index)}};
    std::string lastStage;
    int frames = 0;
    const int maxFrames = static_cast<int>(kMaxSeconds * 60);
    for (; frames < maxFrames && !player.done; ++frames) {
        if (frames >= segmentSeconds * 60 && canStop()) break;
        if (!entry.contains("mapInWorld1") && playing(1) && Seg::Map())
            entry["mapInWorld1"] = {{"level", gm()->Model->LoadLvl()}, {"bought", Seg::Bought(*gm())}};
        if (playing(2)) entry["reachesWorld2"] = true;
        Platform::Application::Step();
        if (player.stage != lastStage || frames % 1200 == 0) {
            lastStage = player.stage;
            auto g = gm();
            std::fprintf(stderr, "[%02d %7.1f s] %-12s level %d progress %d cash %d %s\n", index,
                         frames / 60.0, player.stage.c_str(), g ? g->Model->LoadLvl() : 0,
                         g ? g->Model->LoadProgress() : 0, g ? g->Model->MoorvaleCash() : 0,
                         player.Describe().c_str());
        }
    }
    SetPoller({});
    ASSERT_LT(frames, maxFrames) << "no end found; stuck at " << player.stage;
    ASSERT_NE(gm(), nullptr);
    entry["frames"] = frames;
    entry["ends"] = Seg::Landmarks(*gm());
    if (player.done) entry["world1Cash"] = gm()->Model->MoorvaleCashBySceneIndex(1);
    EndApp();
    const auto checksum = App::SavedModelChecksum();
    ASSERT_TRUE(checksum) << "no model saved";
    entry["model"] = *checksum;

    std::ofstream out(Seg::Script(Seg::Name(index)), std::ios::trunc);
    out << "# Segment " << Seg::Name(index)
        << " of a fresh world 1 played to world 2 by touches and automatic\n"
        << "# play, from "
        << (index == 1 ? std::string("a fresh save") : "after-" + Seg::Name(index - 1) + "/")
        << ". Written by scripts/record_replays (tests/play/ToWorld2ScriptRecorder.cpp).\n"
           "# seconds  event  x    y\n";
    for (auto& line : player.Lines()) out << line << "\n";
    ASSERT_TRUE(out.good());
    Seg::KeepSave(Platform::Paths::DataDir(), Seg::SaveAfter(Seg::Name(index)));
    segments.push_back(entry);
    Seg::SaveManifest(manifest);
}

}  // namespace
