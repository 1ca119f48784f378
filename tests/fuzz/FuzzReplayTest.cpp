// Replays each fuzz target's seed corpus and every committed crashing input (tests/fuzz/corpus/
// <target>, tests/fuzz/crashes/<target>) through the same harness body the fuzzer runs. No
// fuzzing here: a crash, a sanitizer report or a hang of one of these files is a regression.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz/FuzzRegistry.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (auto& [name, entry] : FuzzSupport::Registry()) names.push_back(name);
    return names;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzReplay, SeedCorpusAndCrashInputsRunClean) {
    const std::string name = GetParam();
    const auto entry = FuzzSupport::Registry().at(name);
    const fs::path root = fs::path(MOORVALE_SOURCE_DIR) / "tests" / "fuzz";
    int files = 0;
    for (const char* folder : {"corpus", "crashes"}) {
        std::error_code ec;
        const fs::path dir = root / folder / name;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> inputs;
        for (const auto& f : fs::directory_iterator(dir, ec))
            if (f.is_regular_file()) inputs.push_back(f.path());
        std::sort(inputs.begin(), inputs.end());
        for (const auto& input : inputs) {
            SCOPED_TRACE(input.string());
            std::ifstream in(input, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
            ++files;
        }
    }
    // A target without seeds would replay nothing and pass for the wrong reason.
    EXPECT_GT(files, 0) << "no seed corpus under " << (root / "corpus" / name).string();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
