/*
 * Checks how many threads the software rasteriser gets: a plain calculation from the core count,
 * then the step that fills LP_NUM_THREADS only when it is unset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/SoftwareRasteriser.h"

using Platform::SoftwareRasteriser;

TEST(SoftwareRasteriser, AQuarterOfTheCoresBetweenOneAndFour) {
    const struct {
        // The quarter rounds down, so 15 cores give 3; 0 still gives 1.
        unsigned cores;
        int threads;
    } cases[] = {{0, 1}, {1, 1}, {4, 1}, {8, 2}, {15, 3}, {16, 4}, {64, 4}};
    for (const auto& c : cases) EXPECT_EQ(SoftwareRasteriser::DefaultThreads(c.cores), c.threads) << c.cores;
}

TEST(SoftwareRasteriser, CapsOnlyWhenNobodyChoseACount) {
    const char* was = std::getenv("LP_NUM_THREADS");
    // Copied into a string because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;

    ::setenv("LP_NUM_THREADS", "7", 1);
    SoftwareRasteriser::CapThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7") << "the user's count stays";

    ::unsetenv("LP_NUM_THREADS");
    SoftwareRasteriser::CapThreads();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    const int set = std::atoi(std::getenv("LP_NUM_THREADS"));
    EXPECT_GE(set, 1);
    EXPECT_LE(set, 4);

    if (saved)
        ::setenv("LP_NUM_THREADS", saved->c_str(), 1);
    else
        ::unsetenv("LP_NUM_THREADS");
}
