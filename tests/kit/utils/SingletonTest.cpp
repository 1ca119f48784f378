/*
 * Checks that the singleton is built on first use, a single time, and that later calls return the
 * same object with its state kept.
 */
#include <gtest/gtest.h>

#include "kit/utils/Singleton.h"

namespace {
struct Quality : Dask::Utils::Singleton<Quality> {
    static inline int constructed = 0;
    Quality() { ++constructed; }
    int level = 0;
};
}  // namespace

TEST(Singleton, CreatedOnceOnFirstUse) {
    // Must come before any call to Instance, which creates the object.
    EXPECT_FALSE(Quality::IsInstanceValid());
    Quality::Instance().level = 3;
    EXPECT_EQ(&Quality::Instance(), &Quality::Instance());
    EXPECT_EQ(Quality::Instance().level, 3);
    EXPECT_EQ(Quality::constructed, 1);
}
