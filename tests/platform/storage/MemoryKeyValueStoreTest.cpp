/*
 * Stores an int, a float and a string in one memory store and checks that reading a key under
 * another type gives the caller's default, then checks both ways of deleting.
 */
#include <gtest/gtest.h>

#include "platform/storage/KeyValueStore.h"

using Platform::MemoryKeyValueStore;

TEST(MemoryKeyValueStore, ValuesReadBackOnlyUnderTheirOwnType) {
    MemoryKeyValueStore s;
    s.SetInt("i", 7);
    s.SetFloat("f", 1.5f);
    s.SetString("s", "text");
    EXPECT_EQ(s.GetInt("i"), 7);
    EXPECT_FLOAT_EQ(s.GetFloat("f"), 1.5f);
    EXPECT_EQ(s.GetString("s"), "text");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    s.DeleteKey("i");
    EXPECT_FALSE(s.HasKey("i"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("s"));
}
