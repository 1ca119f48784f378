// A seam answers with its stand-in until wired, says what it holds, and goes back on Reset.
#include <gtest/gtest.h>

#include "kit/core/seams/Seam.h"

namespace {

class IGreeter : public Dask::Core::SeamImplementation {
public:
    virtual std::string Greet() const = 0;
};

class QuietGreeter final : public IGreeter {
public:
    std::string Greet() const override { return ""; }
    std::string_view ImplementationName() const override { return "QuietGreeter"; }
    // LoudGreeter does not override this, and the first test shows that the inherited answer is
    // false.
    bool IsStandIn() const override { return true; }
};

class LoudGreeter final : public IGreeter {
public:
    std::string Greet() const override { return "hello"; }
    std::string_view ImplementationName() const override { return "LoudGreeter"; }
};

TEST(Seam, HoldsItsStandInUntilWiredAndGoesBackOnReset) {
    Dask::Core::Seam<IGreeter> seam("TestGreeter", [] { return std::make_shared<QuietGreeter>(); });
    // The constructor registers the seam under its name, and the lookup returns this very object,
    // not a copy.
    ASSERT_EQ(Dask::Core::Seams::Find("TestGreeter"), &seam);
    EXPECT_FALSE(seam.IsWired());
    EXPECT_TRUE(seam.IsStandIn());
    EXPECT_EQ(seam->Greet(), "");

    seam.Set(std::make_shared<LoudGreeter>());
    EXPECT_TRUE(seam.IsWired());
    EXPECT_FALSE(seam.IsStandIn());
    EXPECT_EQ(seam.ImplementationName(), "LoudGreeter");
    EXPECT_EQ(seam->Greet(), "hello");

    // Wiring the stand-in on purpose counts as wired; a null puts the stand-in back.
    seam.Set(nullptr);
    EXPECT_TRUE(seam.IsWired());
    EXPECT_EQ(seam.ImplementationName(), "QuietGreeter");

    // Reaches the local seam through the registry and clears the wired mark, which Set(nullptr)
    // had left standing.
    Dask::Core::Seams::ResetAll();
    EXPECT_FALSE(seam.IsWired());
    EXPECT_EQ(seam->Greet(), "");
}

TEST(Seam, ATestsOverrideOutlivesTheWiringUntilReset) {
    Dask::Core::Seam<IGreeter> seam("OverriddenGreeter", [] { return std::make_shared<QuietGreeter>(); });
    seam.Override(std::make_shared<LoudGreeter>());
    // Set after Override marks the seam as wired, yet the override keeps answering: the order of
    // the two calls does not decide which one wins.
    seam.Set(std::make_shared<QuietGreeter>());
    EXPECT_TRUE(seam.IsWired()) << "the wiring still counts";
    EXPECT_EQ(seam->Greet(), "hello");
    EXPECT_EQ(seam.ImplementationName(), "LoudGreeter");
    seam.Reset();
    EXPECT_EQ(seam->Greet(), "");
}

// Without the removal on destruction, Find would return a pointer to a seam that no longer exists.
// The inner block ends the seam's life before the second lookup.
TEST(Seam, LeavesTheRegistryWhenItGoes) {
    {
        Dask::Core::Seam<IGreeter> seam("ShortLived", [] { return std::make_shared<QuietGreeter>(); });
        EXPECT_NE(Dask::Core::Seams::Find("ShortLived"), nullptr);
    }
    EXPECT_EQ(Dask::Core::Seams::Find("ShortLived"), nullptr);
}

}  // namespace
