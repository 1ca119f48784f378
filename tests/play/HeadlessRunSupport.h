#pragma once
// Runs of the real executable, headless and bounded, each on a data folder of its own below a
// temporary folder the fixture owns, and the figures its run summary printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/storage/SqliteKeyValueStore.h"

namespace PlayTest {

// A data folder whose save has the first three lessons (check-in, cleaning, the second room
// offered) behind it and nothing else played: room 1 is for sale from the start, as the example
// script expects.
inline void SeedLessonsDone(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    auto store = Platform::SqliteKeyValueStore::Open(dataDir / "prefs.sqlite");
    ASSERT_TRUE(store);
    for (int step = 0; step <= 2; ++step) store->SetInt("TutorialState_" + std::to_string(step), 1);
    store->SetInt("CurrentTutorialState", 2);
}

class HeadlessRunFixture : public ::testing::Test {
protected:
    explicit HeadlessRunFixture(std::string folder) : _folder(std::move(folder)) {}
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / (_folder + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // One run on root/dataDir, its output kept in root/outName; returns what it printed.
    std::string RunHeadless(const std::string& dataDir, const std::string& outName, const std::string& args) {
        const std::filesystem::path out = root / outName;
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 180 env -u DISPLAY -u WAYLAND_DISPLAY '" MOORVALE_BINARY
            "' --headless " +
            args + " --data-dir '" + (root / dataDir).string() + "' > '" + out.string() + "' 2>&1";
        const int rc = std::system(cmd.c_str());
        std::ifstream in(out);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(rc, 0) << text;
        return text;
    }
    // A figure of the run summary ("moorvale: ... name=value ...").
    static std::string Field(const std::string& text, const std::string& name) {
        std::smatch m;
        if (std::regex_search(text, m, std::regex("moorvale: .*\\b" + name + "=([^ \\n]+)"))) return m[1];
        return {};
    }

    std::filesystem::path root;

private:
    std::string _folder;
};

}  // namespace PlayTest
