/*
 * Checks what the SQLite store keeps on disk, mostly by writing through one instance, closing it
 * and opening the same file again. Set and delete calls are made durable by Save, and the tests
 * place it with care to show which changes reach the file. Other tests kill a process between two
 * writes, open a file that is no database, and edit rows directly through the SQLite library.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/storage/SqliteKeyValueStore.h"
#include "tests/platform/storage/StorageTestDir.h"

using namespace Platform;

TEST(SqliteKeyValueStore, TypedValuesSurviveReopen) {
    StorageTestDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    // Pasted into an SQL statement, this key would close the quoted text and start a new command,
    // so it has to reach SQLite as bound data.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    {
        auto s = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(s);
        // The smallest int is written as a subtraction because 2147483648 does not fit an int
        // before the minus sign is applied.
        s->SetInt("HotelLvl1", -2147483647 - 1);
        s->SetFloat("ParkingTimer", 0.1f);
        // The length of 11 takes in the literal's ten characters and its closing zero byte, so the
        // value has zero bytes both inside and at its end. Code that treated it as a C string
        // would stop after seven bytes.
        s->SetString("model", std::string("{\"a\":1;\0b}", 11));
        s->SetString(hostile, "value");
        s->SetInt("gone", 1);
        s->Save();
        s->DeleteKey("gone");
        s->SetInt("HotelLvl1", 42);  // last write wins
        s->Save();
    }
    auto s = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("HotelLvl1"), 42);
    // Exact comparison works because a float widened to SQLite's 8-byte real and narrowed again
    // keeps its value.
    EXPECT_EQ(s->GetFloat("ParkingTimer"), 0.1f);
    EXPECT_EQ(s->GetString("model"), std::string("{\"a\":1;\0b}", 11));
    EXPECT_EQ(s->GetString(hostile), "value");
    EXPECT_FALSE(s->HasKey("gone"));
    // A value read under another type gives the default, and changing a key's type sticks.
    EXPECT_EQ(s->GetInt("model", -1), -1);
    EXPECT_EQ(s->GetString("HotelLvl1", "d"), "d");
    EXPECT_EQ(s->GetFloat("HotelLvl1", 9.5f), 9.5f);
    s->SetString("HotelLvl1", "now text");
    s->Save();
    s.reset();
    EXPECT_EQ(SqliteKeyValueStore::Open(file)->GetString("HotelLvl1"), "now text");
}

TEST(SqliteKeyValueStore, DeleteAllIsDurableAndLaterWritesKept) {
    StorageTestDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        auto s = SqliteKeyValueStore::Open(file);
        for (int i = 0; i < 50; ++i) s->SetInt("k" + std::to_string(i), i);
        s->Save();
        s->DeleteAll();
        // The deletion and this write go into the same Save, so their order matters: applied the
        // other way round, "after" would be lost too.
        s->SetString("after", "yes");
        s->Save();
    }
    auto s = SqliteKeyValueStore::Open(file);
    EXPECT_FALSE(s->HasKey("k0"));
    EXPECT_FALSE(s->HasKey("k49"));
    EXPECT_EQ(s->GetString("after"), "yes");
}

TEST(SqliteKeyValueStore, SavedWritesSurviveAKilledProcessUnsavedOnesDoNot) {
    StorageTestDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    // The fork comes before any database is opened, because an SQLite connection must not be
    // carried into a child process.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto s = SqliteKeyValueStore::Open(file);
        // Leaving through _exit skips the test framework's cleanup in the child. Exit codes 3 and
        // 4 also make the parent's WIFSIGNALED check fail.
        if (!s) ::_exit(3);
        s->SetInt("saved", 1);
        s->Save();
        // SIGKILL follows with no Save and runs no destructors, so nothing can write this value on
        // the way out.
        s->SetInt("unsaved", 2);
        ::kill(::getpid(), SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("saved"), 1);
    EXPECT_FALSE(s->HasKey("unsaved"));
}

TEST(SqliteKeyValueStore, UnreadableFileIsRefusedAndLeftAlone) {
    StorageTestDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    const std::string junk(8192, 'j');
    std::ofstream(file, std::ios::binary) << junk;
    EXPECT_EQ(SqliteKeyValueStore::Open(file), nullptr);
    std::ifstream in(file, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(in)), {});
    // Comparing all the bytes catches a file that was replaced by a new database as well as one
    // that was cut short.
    EXPECT_EQ(after, junk);
}

// A prefs file edited by hand (or damaged) can hold numbers its keys' types cannot: those keys
// read as missing, with a warning, and every other key loads.
TEST(SqliteKeyValueStore, NumbersBeyondTheirTypeLeaveOnlyTheirKeyOut) {
    StorageTestDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        auto s = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(s);
        s->SetInt("kept", 7);
        // The rows are first saved as ordinary values because the UPDATE statements below change
        // only rows that already exist. They also rely on the table being named prefs, with
        // columns key and value.
        s->SetInt("wide", 1);
        s->SetFloat("huge", 1.0f);
        s->Save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // 1099511627776 is 2^40, whose low 32 bits are all zero, so cutting it down to an int would
    // give a believable 0. 1e300 is far above the largest float, about 3.4e38.
    ASSERT_EQ(sqlite3_exec(db,
                           "UPDATE prefs SET value = 1099511627776 WHERE key = 'wide';"
                           "UPDATE prefs SET value = 1e300 WHERE key = 'huge';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto s = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("kept"), 7);
    EXPECT_FALSE(s->HasKey("wide")) << "2^40 must not wrap into an int";
    EXPECT_FALSE(s->HasKey("huge"));
}
