// A new player's first minute, played by touches only through the real executable: a tap walks to
// room 1's buy spot, standing there pays the room in steps and buys it, and a drag walks to room
// 0's upgrade spot, where the wallet runs dry half-way. Quitting then and starting again must keep
// what was paid toward the upgrade.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/storage/SqliteKeyValueStore.h"

namespace fs = std::filesystem;

namespace {

class FirstRoom : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("moorvale_firstroom_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Run(const std::string& dataDir, const std::string& args) {
        const fs::path out = root / (dataDir + "-" + std::to_string(++runs) + ".txt");
        const std::string cmd =
            "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 180 env -u DISPLAY -u WAYLAND_DISPLAY '" MOORVALE_BINARY
            "' --headless --seed 3 " +
            args + " --data-dir '" + (root / dataDir).string() + "' > '" + out.string() + "' 2>&1";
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
    std::string Saved(const std::string& dataDir, const std::string& key) {
        auto store = Platform::SqliteKeyValueStore::Open(root / dataDir / "prefs.sqlite");
        return store ? store->GetString(key, "") : std::string("<no store>");
    }
    int SavedInt(const std::string& dataDir, const std::string& key) {
        auto store = Platform::SqliteKeyValueStore::Open(root / dataDir / "prefs.sqlite");
        return store ? store->GetInt(key, -1) : -2;
    }

    fs::path root;
    int runs = 0;
    const std::string script = "--input '" MOORVALE_SOURCE_DIR "/content/Replays/FirstRoom.txt'";
};

TEST_F(FirstRoom, TouchesBuyTheFirstRoomAndAHalfPaidUpgradeSurvivesARestart) {
    const std::string first = Run("player", "--seconds 12 " + script);
    EXPECT_EQ(Field(first, "world"), "1") << first;
    EXPECT_EQ(Field(first, "bought"), "3") << "area 1, the starting room and room 1\n" << first;
    EXPECT_EQ(Field(first, "progress"), "1") << first;
    EXPECT_EQ(Field(first, "level"), "1") << first;
    EXPECT_EQ(Field(first, "cash"), "0") << "100 - 60 for the room - 40 toward the upgrade\n" << first;
    EXPECT_EQ(SavedInt("player", "IsPurchasedHotel1Room1"), 1);
    EXPECT_EQ(Saved("player", "PurchaseProgressHotel1Room1"), "") << "a finished purchase keeps no progress";
    EXPECT_EQ(Saved("player", "PurchaseProgressHotel1Room0"), "260") << "40 of the 300 upgrade were paid";

    const std::string second = Run("player", "--seconds 4");
    EXPECT_EQ(Field(second, "bought"), "3") << second;
    EXPECT_EQ(Field(second, "cash"), "0") << second;
    EXPECT_EQ(Field(second, "progress"), "1") << second;
    EXPECT_EQ(Saved("player", "PurchaseProgressHotel1Room0"), "260")
        << "the restart kept the partial payment";
    EXPECT_EQ(SavedInt("player", "LvlHotel1Room0"), -1) << "the upgrade is not finished";
}

TEST_F(FirstRoom, TheExampleScriptReplaysToTheSameModel) {
    const std::string a = Run("a", "--seconds 12 " + script);
    const std::string b = Run("b", "--seconds 12 " + script);
    ASSERT_EQ(Field(a, "model").size(), 16u) << a;
    EXPECT_EQ(Field(a, "model"), Field(b, "model")) << a << "\n----\n" << b;
    EXPECT_EQ(Field(a, "bought"), "3") << a;
}

}  // namespace
