// A replay is a seed and an input script: the real executable run twice on fresh data folders
// must leave the same saved model behind, whatever the machine's thread timing did meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/play/HeadlessRunSupport.h"

namespace fs = std::filesystem;

namespace {

class Replay : public PlayTest::HeadlessRunFixture {
protected:
    Replay() : HeadlessRunFixture("moorvale_replay") {}

    // One bounded headless run on its own data folder; returns what it printed.
    std::string Run(const std::string& name, const std::string& args) {
        return RunHeadless(name, name + ".txt", args);
    }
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
