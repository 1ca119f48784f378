// Starts the real executable, in a window under Xvfb and headless, on a tiny scene with a
// camera and a red box, and checks the screenshot it writes shows the box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Png.h"

namespace fs = std::filesystem;

namespace {
// The box is unlit so that its colour reaches the screenshot unshaded, which lets
// ExpectBoxOnScreen compare the middle pixel with exact red.
const char* kBootScene = R"({
  "objects": [
    { "name": "Main Camera", "id": 1, "tag": "MainCamera", "position": [0, 0, -5],
      "components": [ { "type": "Camera", "fields": { "_backgroundColor": [0.1, 0.2, 0.3, 1] } } ] },
    { "name": "Box", "id": 2, "scale": [2, 2, 2],
      "components": [ { "type": "MeshRenderer", "fields": { "_shape": "Box", "_color": [1, 0, 0, 1], "_lit": false } } ] }
  ]
})";

// Gives each test its own folder holding content, data, captured output and screenshot. Run blocks
// until the game has exited, so its files can be read straight after it.
class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name does
        // so for tests within one process.
        root = fs::temp_directory_path() / ("moorvale_run_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder left by a killed run may still be here; a
        // missing one is no error.
        fs::remove_all(root);
        fs::create_directories(root / "content" / "Scenes");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the game starts.
        std::ofstream(root / "content" / "Scenes" / "Build.json") << R"({ "scenes": ["Boot"] })";
        std::ofstream(root / "content" / "Scenes" / "Boot.json") << kBootScene;
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the game with the given front part of the command line; every run is bounded.
    int Run(const std::string& prefix, const std::string& args) {
        // The display libraries keep a few allocations until exit; they are not ours to free.
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 90 " + prefix + " '" MOORVALE_BINARY "' " + args +
            " --data-dir '" + (root / "data").string() + "' --content-dir '" + (root / "content").string() +
            "' --screenshot '" + shot().string() + "' > '" + (root / "out.txt").string() + "' 2>&1";
        // The result is a wait status, not the exit code: a run stopped after 90 seconds exits
        // with 124, which Linux returns as 31744. Compare it with 0 only.
        return std::system(cmd.c_str());
    }
    // SetUp does not create "shots", so the game has to make that folder itself.
    fs::path shot() const { return root / "shots" / "last.png"; }
    // A failed ASSERT leaves only this helper, not the calling test, so call it last.
    void ExpectBoxOnScreen() {
        auto png = Platform::Png::Load(shot());
        ASSERT_TRUE(png) << "no screenshot written";
        ASSERT_EQ(png->Width(), 540);
        ASSERT_EQ(png->Height(), 960);
        EXPECT_GT(png->CountVisible(), 0u);
        EXPECT_EQ(png->At(270, 480), Platform::Color32(255, 0, 0)) << "the box in the middle";
        // 0.1 * 255 is 25.5, so the expected value goes through Color32's own conversion instead
        // of assuming a rounding.
        EXPECT_EQ(png->At(5, 5), Platform::Color32(Platform::Color(0.1f, 0.2f, 0.3f, 1)))
            << "the camera's clear colour";
    }
    fs::path root;
};

TEST_F(GameRun, WindowUnderXvfbShowsTheSceneAndQuitsWhenTimeIsUp) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const int rc = Run("xvfb-run -a -s '-screen 0 1024x1024x24'", "--seconds 1.5 --window 540x960");
    std::ifstream out(root / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), {});
    // Information lines reach the log file, not the terminal.
    std::ifstream logFile(root / "data" / "logs" / "moorvale.log");
    text += std::string((std::istreambuf_iterator<char>(logFile)), {});
    // Decided before the exit code is checked, as a missing display is no failure of the game. A
    // run that logged neither message is not skipped and fails below.
    if (text.find("[Window] Opened") == std::string::npos &&
        text.find("No window could be opened") != std::string::npos)
        GTEST_SKIP() << "Xvfb gave no usable display:\n" << text;
    ASSERT_EQ(rc, 0) << text;
    EXPECT_NE(text.find("[Window] Opened"), std::string::npos) << text;
    ExpectBoxOnScreen();
}

TEST_F(GameRun, HeadlessRunWritesTheSameScreenshot) {
    // Both variables are removed so that a developer's desktop session is not picked up. No size
    // is passed, so the default must be 540x960.
    const int rc = Run("env -u DISPLAY -u WAYLAND_DISPLAY", "--seconds 0.5");
    ASSERT_EQ(rc, 0);
    ExpectBoxOnScreen();
}

TEST_F(GameRun, WindowFrameAndHeadlessScreenshotOfOneSceneMatch) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    // A lit sphere in front of the box: shading, edges and depth all have to agree.
    std::ofstream(root / "content" / "Scenes" / "Boot.json") << R"({
  "objects": [
    { "name": "Main Camera", "id": 1, "tag": "MainCamera", "position": [0, 1, -5], "rotation": [10, 0, 0],
      "components": [ { "type": "Camera", "fields": { "_backgroundColor": [0.1, 0.2, 0.3, 1] } } ] },
    { "name": "Sun", "id": 2, "rotation": [50, -30, 0], "components": [ { "type": "Light" } ] },
    { "name": "Box", "id": 3, "scale": [2, 2, 2],
      "components": [ { "type": "MeshRenderer", "fields": { "_shape": "Box", "_color": [1, 0, 0, 1] } } ] },
    { "name": "Ball", "id": 4, "position": [0.6, 0, -1.5],
      "components": [ { "type": "MeshRenderer", "fields": { "_shape": "Sphere", "_color": [0.2, 0.9, 0.3, 0.7] } } ] }
  ]
})";
    ASSERT_EQ(Run("xvfb-run -a -s '-screen 0 1024x1024x24'", "--seconds 1.5 --window 540x960"), 0);
    auto window = Platform::Png::Load(shot());
    ASSERT_TRUE(window);
    // Without this, a second run that wrote nothing would leave the window's picture to be
    // compared with itself.
    fs::remove(shot());
    ASSERT_EQ(Run("env -u DISPLAY -u WAYLAND_DISPLAY", "--seconds 0.5"), 0);
    auto headless = Platform::Png::Load(shot());
    ASSERT_TRUE(headless);
    // The loop reads both pictures by the window's bounds, so the sizes must match first.
    ASSERT_EQ(window->Width(), headless->Width());
    ASSERT_EQ(window->Height(), headless->Height());
    size_t off = 0;
    int worst = 0;
    for (int y = 0; y < window->Height(); ++y)
        for (int x = 0; x < window->Width(); ++x) {
            const Platform::Color32 a = window->At(x, y), b = headless->At(x, y);
            // Largest gap among the colour channels, alpha left out: (200, 10, 10) against (198,
            // 14, 10) gives 4 and counts as off.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            if (d > 2) ++off;
        }
    // Allows one pixel in a thousand: 540 * 960 / 1000 is 518 after integer division.
    EXPECT_LE(off, static_cast<size_t>(window->Width() * window->Height() / 1000))
        << "pixels that differ by more than 2 levels (worst " << worst << ")";
}

}  // namespace
