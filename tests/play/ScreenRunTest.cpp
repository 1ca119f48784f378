// Runs the real executable and looks at what a person would see: the shipped game reaching play
// with the loading overlay gone, and a scripted touch reaching a button on a small test scene;
// in a window under Xvfb (skipped when xvfb-run is missing) and headless.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/render/Png.h"

namespace fs = std::filesystem;

namespace {

// A window draws with its own rasteriser threads, as a player's does: the game clock steps at most
// a bounded time a frame, so frames that come too seldom leave the game behind the script.
const char* kXvfb = "env -u LP_NUM_THREADS xvfb-run -a -s '-screen 0 1024x1024x24'";
const char* kHeadless = "env -u DISPLAY -u WAYLAND_DISPLAY";

// A camera and, on an overlay canvas, one button at screen (270, 480), 200 x 100 points.
const char* kButtonScene = R"({
  "objects": [
    { "name": "Main Camera", "id": 1, "tag": "MainCamera", "position": [0, 0, -5],
      "components": [ { "type": "Camera", "fields": { "_backgroundColor": [0.1, 0.2, 0.3, 1] } } ] },
    { "name": "Canvas", "id": 2, "transform": "RectTransform",
      "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "Play", "id": 3, "transform": "RectTransform",
          "transformFields": { "sizeDelta": [200, 100], "anchoredPosition": [0, 0] },
          "components": [ { "type": "Image", "fields": { "color": [0.9, 0.5, 0.1, 1] } }, { "type": "Button" } ] }
      ] }
  ]
})";

class ScreenRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("moorvale_screen_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "shots");
    }
    void TearDown() override { fs::remove_all(root); }

    bool HaveXvfb() const { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

    // Every run is bounded; the display libraries keep a few allocations until exit.
    int Run(const std::string& prefix, const std::string& args, const fs::path& content) {
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 120 " + prefix + " '" MOORVALE_BINARY "' " + args +
            " --data-dir '" + (root / "data").string() + "' --content-dir '" + content.string() +
            "' --screenshot '" + shot().string() + "' > '" + (root / "out.txt").string() + "' 2>&1";
        return std::system(cmd.c_str());
    }
    std::string Output() const {
        std::ifstream out(root / "out.txt");
        std::string text((std::istreambuf_iterator<char>(out)), {});
        std::ifstream logFile(root / "data" / "logs" / "moorvale.log");
        return text + std::string((std::istreambuf_iterator<char>(logFile)), {});
    }
    bool NoDisplay(const std::string& text) const {
        return text.find("[Window] Opened") == std::string::npos &&
               text.find("No window could be opened") != std::string::npos;
    }
    fs::path shot() const { return root / "shots" / "last.png"; }

    // The shipped game in play: the world under its camera, no overlay.
    void ExpectWorldInPlay(const std::string& text) {
        EXPECT_NE(text.find("state=GamePlayState"), std::string::npos) << text;
        auto png = Platform::Png::Load(shot());
        ASSERT_TRUE(png) << "no screenshot written";
        ASSERT_EQ(png->Width(), 540);
        ASSERT_EQ(png->Height(), 960);
        // The overlay's backdrop colour, as a frame pixel.
        const Platform::Color32 backdrop(Platform::Color(0.13f, 0.29f, 0.36f, 1));
        size_t overlayPixels = 0;
        std::set<uint32_t> colours;
        for (int y = 0; y < png->Height(); y += 2)
            for (int x = 0; x < png->Width(); x += 2) {
                const auto p = png->At(x, y);
                if (p == backdrop) ++overlayPixels;
                colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
            }
        EXPECT_LT(overlayPixels, 100u) << "the loading overlay is still up";
        EXPECT_GT(colours.size(), 20u) << "the picture is (nearly) empty";
        // The ground fills the lower middle of the view in world 1 (green, lit).
        const auto ground = png->At(20, 900);
        EXPECT_GT(ground.g, ground.r) << "ground expected near the bottom";
        EXPECT_GT(ground.g, ground.b);
    }

    void WriteButtonScene() {
        fs::create_directories(root / "content" / "Scenes");
        std::ofstream(root / "content" / "Scenes" / "Build.json") << R"({ "scenes": ["Boot"] })";
        std::ofstream(root / "content" / "Scenes" / "Boot.json") << kButtonScene;
        // One click on the button, one beside it, then the back key.
        std::ofstream(root / "touches.txt") << "# time event x y\n"
                                               "0.2 down 300 470\n"
                                               "0.25 move 305 472\n"
                                               "0.3 up 305 472\n"
                                               "0.5 down 20 20\n"
                                               "0.6 up 20 20\n"
                                               "0.7 back\n";
    }
    static size_t Count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    fs::path root;
};

TEST_F(ScreenRun, HeadlessGameReachesPlayWithTheOverlayGone) {
    const int rc = Run(kHeadless, "--headless --seconds 10", MOORVALE_SOURCE_DIR "/content");
    const std::string text = Output();
    ASSERT_EQ(rc, 0) << text;
    ExpectWorldInPlay(text);
}

TEST_F(ScreenRun, WindowedGameUnderXvfbReachesPlayWithTheOverlayGone) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // Real time in a window: long enough for the boot to finish on a slow, busy machine.
    const int rc = Run(kXvfb, "--seconds 6 --window 540x960", MOORVALE_SOURCE_DIR "/content");
    const std::string text = Output();
    if (NoDisplay(text)) GTEST_SKIP() << "Xvfb gave no usable display:\n" << text;
    ASSERT_EQ(rc, 0) << text;
    ExpectWorldInPlay(text);
}

TEST_F(ScreenRun, ScriptedClickReachesTheButtonHeadless) {
    WriteButtonScene();
    const int rc = Run(kHeadless, "--headless --seconds 1 --input '" + (root / "touches.txt").string() + "'",
                       root / "content");
    const std::string text = Output();
    ASSERT_EQ(rc, 0) << text;
    EXPECT_EQ(Count(text, "[UI] Click 'Play'"), 1u)
        << "one click on the button, none for the touch beside it\n"
        << text;
    auto png = Platform::Png::Load(shot());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->At(270, 480), Platform::Color32(Platform::Color(0.9f, 0.5f, 0.1f, 1)))
        << "the button is drawn";
}

TEST_F(ScreenRun, ScriptedClickReachesTheButtonInAWindowUnderXvfb) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    WriteButtonScene();
    const int rc =
        Run(kXvfb, "--seconds 3 --window 540x960 --input '" + (root / "touches.txt").string() + "'",
            root / "content");
    const std::string text = Output();
    if (NoDisplay(text)) GTEST_SKIP() << "Xvfb gave no usable display:\n" << text;
    ASSERT_EQ(rc, 0) << text;
    EXPECT_EQ(Count(text, "[UI] Click 'Play'"), 1u) << text;
}

TEST_F(ScreenRun, MalformedInputScriptIsRefusedWithItsLine) {
    WriteButtonScene();
    std::ofstream(root / "bad.txt") << "0.1 down 10 10\n0.2 tap 10 10\n";
    const int rc = Run(kHeadless, "--headless --seconds 0.1 --input '" + (root / "bad.txt").string() + "'",
                       root / "content");
    EXPECT_NE(rc, 0);
    EXPECT_NE(Output().find("line 2"), std::string::npos) << Output();
}

// The shipped game in a window: a tap on the language button opens the language popup over the
// world, a tap on an entry switches the language and marks only that entry, and the back key
// closes the popup again.
TEST_F(ScreenRun, APopupOpensByATapSwitchesTheLanguageAndClosesByTheBackKeyUnderXvfb) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const Platform::Color32 selected(Platform::Color(0.36f, 0.66f, 0.35f, 1));
    const Platform::Color32 entry(Platform::Color(0.86f, 0.8f, 0.7f, 1));
    // The top bar's settings button opens the popup named "Settings"; here that name stands for the
    // language list, in a copy of the content.
    const fs::path content = root / "content";
    fs::copy(MOORVALE_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    {
        std::ifstream in(content / "UI" / "PopupDatabase.json");
        auto db = nlohmann::json::parse(in);
        auto& entries = db["database"];
        auto settings = std::find_if(entries.begin(), entries.end(), [](const nlohmann::json& e) {
            return e.value("name", "") == "Settings";
        });
        if (settings != entries.end())
            (*settings)["prefab"] = "Prefab/UI/Language";
        else
            entries.push_back({{"name", "Settings"}, {"prefab", "Prefab/UI/Language"}});
        std::ofstream(content / "UI" / "PopupDatabase.json") << db.dump(1);
    }
    // Script points have their origin bottom-left; the screenshot's is top-left. The runs last well
    // past the script's last touch: on a loaded machine the game's clock falls behind the wall's.
    std::ofstream(root / "open.txt")
        << "2.0 down 500 926\n2.1 up 500 926\n3.5 down 120 525\n3.6 up 120 525\n";
    int rc =
        Run(kXvfb, "--seconds 12 --window 540x960 --input '" + (root / "open.txt").string() + "'", content);
    std::string text = Output();
    if (NoDisplay(text)) GTEST_SKIP() << "Xvfb gave no usable display:\n" << text;
    ASSERT_EQ(rc, 0) << text;
    auto png = Platform::Png::Load(shot());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->At(120, 435), selected) << "the chosen language is marked";
    EXPECT_EQ(png->At(120, 350), entry) << "English is no longer marked";
    EXPECT_EQ(png->At(270, 600), Platform::Color32(Platform::Color(0.98f, 0.94f, 0.86f, 1)))
        << "the panel is drawn";

    std::ofstream(root / "back.txt") << "2.0 down 500 926\n2.1 up 500 926\n3.5 back\n";
    fs::remove_all(root / "data");
    rc = Run(kXvfb, "--seconds 12 --window 540x960 --input '" + (root / "back.txt").string() + "'", content);
    text = Output();
    if (NoDisplay(text)) GTEST_SKIP() << "Xvfb gave no usable display:\n" << text;
    ASSERT_EQ(rc, 0) << text;
    png = Platform::Png::Load(shot());
    ASSERT_TRUE(png);
    EXPECT_NE(png->At(270, 600), Platform::Color32(Platform::Color(0.98f, 0.94f, 0.86f, 1)))
        << "the back key closed the popup";
}

}  // namespace
