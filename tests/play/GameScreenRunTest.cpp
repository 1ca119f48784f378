// The main game screen as a player sees it: the real game in a window under Xvfb (skipped when
// xvfb-run or a display is missing), the top bar's cash drawn over its counter, and changed once the
// first-room replay has paid for a room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Png.h"
#include "tests/play/HeadlessRunSupport.h"

namespace fs = std::filesystem;

namespace {

// The cash counter's value label in the 540 x 960 reference layout of the screen's template.
constexpr int kCashLeft = 196, kCashRight = 288, kCashTop = 10, kCashBottom = 50;

class GameScreenRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("moorvale_hud_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "shots");
    }
    void TearDown() override { fs::remove_all(root); }

    // One windowed run of the shipped game, with the first-room replay or without input; "" when no
    // display came up.
    std::string RunWindow(double seconds, const fs::path& shot, bool replay) {
        const fs::path data = root / ("data" + std::to_string(runs++));
        // Past the first lessons, so that the first room is for sale as the replay expects.
        PlayTest::SeedLessonsDone(data);
        // The window draws with its own rasteriser threads, as a player's does: the replay's drag is
        // timed in real seconds, and a single-threaded software frame comes too seldom to follow it.
        // Without the replay, a script with no touches: the run is still a recorded one (no consent
        // dialog, no offers), but nothing is bought however fast the frames come.
        const fs::path idle = root / "no-touches.txt";
        std::ofstream(idle) << "# nothing touched\n";
        const std::string script =
            replay ? MOORVALE_SOURCE_DIR "/content/Replays/FirstRoom.txt" : idle.string();
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 env -u LP_NUM_THREADS timeout -k 5 120 xvfb-run -a -s '-screen 0 "
            "1024x1024x24' "
            "'" MOORVALE_BINARY "' --seconds " +
            std::to_string(seconds) + " --window 540x960 --data-dir '" + data.string() +
            "' --content-dir '" MOORVALE_SOURCE_DIR "/content' --input '" + script + "' --screenshot '" +
            shot.string() + "' > '" + (root / "out.txt").string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream out(root / "out.txt");
        std::string text((std::istreambuf_iterator<char>(out)), {});
        std::ifstream logFile(data / "logs" / "moorvale.log");
        text += std::string((std::istreambuf_iterator<char>(logFile)), {});
        if (text.find("[Window] Opened") == std::string::npos) return {};
        EXPECT_EQ(rc, 0) << text;
        return text;
    }
    // Light pixels (the label's white glyphs) inside the cash label, over its dark counter.
    static size_t CashGlyphPixels(const Platform::Image& png) {
        size_t n = 0;
        for (int y = kCashTop; y < kCashBottom; ++y)
            for (int x = kCashLeft; x < kCashRight; ++x) {
                const auto p = png.At(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200) ++n;
            }
        return n;
    }
    static size_t Differences(const Platform::Image& a, const Platform::Image& b) {
        size_t n = 0;
        for (int y = kCashTop; y < kCashBottom; ++y)
            for (int x = kCashLeft; x < kCashRight; ++x)
                if (!(a.At(x, y) == b.At(x, y))) ++n;
        return n;
    }
    fs::path root;
    int runs = 0;
};

TEST_F(GameScreenRun, TopBarDrawsTheCashAndItChangesWhenThePlayerPays) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path before = root / "shots" / "before.png", after = root / "shots" / "after.png";
    // Untouched, the wallet keeps its first 100; the replay buys a room and pays toward an upgrade.
    const std::string first = RunWindow(6.0, before, false);
    if (first.empty()) GTEST_SKIP() << "Xvfb gave no usable display";
    // The script runs on game time and the window on real time: a loaded machine draws fewer frames a
    // second, so the run is given room past the script's 9.25 s end.
    ASSERT_FALSE(RunWindow(14.0, after, true).empty());
    auto a = Platform::Png::Load(before), b = Platform::Png::Load(after);
    ASSERT_TRUE(a && b) << "no screenshot written";
    ASSERT_EQ(a->Width(), 540);
    ASSERT_EQ(a->Height(), 960);
    EXPECT_GT(CashGlyphPixels(*a), 30u) << "the cash text is drawn in the top bar";
    EXPECT_GT(CashGlyphPixels(*b), 15u);
    const auto counter = a->At(kCashLeft + 2, kCashBottom - 4);
    EXPECT_LT(counter.r + counter.g + counter.b, 200) << "the counter's dark backing under the text";
    EXPECT_GT(Differences(*a, *b), 20u) << "the wallet went from 100 to less once the room was bought";
}

}  // namespace
