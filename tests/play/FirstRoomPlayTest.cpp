// A player's first minute after the first lessons, played by touches only through the real
// executable: a tap walks to room 1's buy spot, standing there pays the room in steps and buys it,
// and a drag walks to room 0's upgrade spot, where the wallet runs dry half-way. Quitting then and
// starting again must keep what was paid toward the upgrade.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "platform/storage/SqliteKeyValueStore.h"
#include "tests/play/HeadlessRunSupport.h"

namespace fs = std::filesystem;

namespace {

class FirstRoom : public PlayTest::HeadlessRunFixture {
protected:
    FirstRoom() : HeadlessRunFixture("moorvale_firstroom") {}

    std::string Run(const std::string& dataDir, const std::string& args) {
        return RunHeadless(dataDir, dataDir + "-" + std::to_string(++runs) + ".txt", "--seed 3 " + args);
    }
    void LessonsDone(const std::string& dataDir) { PlayTest::SeedLessonsDone(root / dataDir); }
    std::string Saved(const std::string& dataDir, const std::string& key) {
        auto store = Platform::SqliteKeyValueStore::Open(root / dataDir / "prefs.sqlite");
        return store ? store->GetString(key, "") : std::string("<no store>");
    }
    int SavedInt(const std::string& dataDir, const std::string& key) {
        auto store = Platform::SqliteKeyValueStore::Open(root / dataDir / "prefs.sqlite");
        return store ? store->GetInt(key, -1) : -2;
    }

    int runs = 0;
    const std::string script = "--input '" MOORVALE_SOURCE_DIR "/content/Replays/FirstRoom.txt'";
};

TEST_F(FirstRoom, TouchesBuyTheFirstRoomAndAHalfPaidUpgradeSurvivesARestart) {
    LessonsDone("player");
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
    LessonsDone("a");
    LessonsDone("b");
    const std::string a = Run("a", "--seconds 12 " + script);
    const std::string b = Run("b", "--seconds 12 " + script);
    ASSERT_EQ(Field(a, "model").size(), 16u) << a;
    EXPECT_EQ(Field(a, "model"), Field(b, "model")) << a << "\n----\n" << b;
    EXPECT_EQ(Field(a, "bought"), "3") << a;
}

}  // namespace
