// A replay is a seed and an input script: the real executable run twice on fresh data folders
// must leave the same saved model behind, whatever the machine's thread timing did meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

class Replay : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("moorvale_replay_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // One bounded headless run on its own data folder; returns what it printed.
    std::string Run(const std::string& name, const std::string& args) {
        const fs::path out = root / (name + ".txt");
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 180 env -u DISPLAY -u WAYLAND_DISPLAY '" MOORVALE_BINARY
            "' --headless " +
            args + " --data-dir '" + (root / name).string() + "' > '" + out.string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream in(out);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(rc, 0) << text;
        return text;
    }
    static std::string Field(const std::string& text, const std::string& name) {
        std::smatch m;
        if (std::regex_search(text, m, std::regex("moorvale: .*\\b" + name + "=([^ \\n]+)"))) return m[1];
        return {};
    }

    fs::path root;
};

TEST_F(Replay, TheSameScriptAndSeedLeaveTheSameSavedModel) {
    const std::string args =
        "--seconds 12 --seed 7 --input '" MOORVALE_SOURCE_DIR "/content/Replays/FirstMinute.txt'";
    const std::string first = Run("first", args);
    const std::string second = Run("second", args);
    const std::string a = Field(first, "model");
    ASSERT_EQ(a.size(), 16u) << "the summary names the saved model by a checksum\n" << first;
    EXPECT_EQ(a, Field(second, "model")) << first << "\n----\n" << second;
    EXPECT_EQ(Field(first, "frames"), Field(second, "frames"));
    EXPECT_EQ(Field(first, "state"), "GamePlayState");
}

}  // namespace
