/*
 * Runs the save system and the credential store against real files in a fresh folder, and damages
 * those files to see what survives. Queued calls such as Save, Load and ClearAll are followed by
 * Flush, which finishes the file work, and then by MainThread::Drain, which runs the callbacks;
 * the Now calls give their result directly. Several tests write files behind the store's back with
 * WriteRaw or AtomicFile, then load them through SaveFileSystem. Generation and GenerationOf build
 * and check a record that shows whether a file is one whole write.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/SaveFileSystem.h"
#include "tests/platform/storage/StorageTestDir.h"

using namespace Platform;
using nlohmann::json;

namespace {

// Collects error lines so tests can check a fault was reported.
struct ErrorLog {
    // The sink holds this object's address, so the log has to stay where it is until the
    // destructor takes the sink out by its id. Lines below Error level are not kept.
    ErrorLog() {
        id = Debug::AddSink([this](LogLevel level, std::string_view m) {
            if (level >= LogLevel::Error) lines.emplace_back(m);
        });
    }
    ~ErrorLog() { Debug::RemoveSink(id); }
    bool Mentions(const std::string& s) const {
        for (auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
    int id;
    std::vector<std::string> lines;
};

void WriteRaw(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A record large enough that a torn write would show: a quarter-megabyte blob whose letter and length
// follow the generation, between two copies of the generation number.
constexpr std::size_t kBlobBytes = 256u << 10;

std::string GenerationText(int gen) {
    std::string text = "{\"Version\":" + std::to_string(gen) + ",\"Blob\":\"";
    // The letter repeats every 26 generations while the length stays at 262144 bytes: generation 3
    // is all 'd', and generation 30 is all 'e' because 30 % 26 is 4. Neighbouring generations
    // therefore always differ in every blob byte.
    text.append(kBlobBytes, static_cast<char>('a' + gen % 26));
    text += "\",\"Tail\":" + std::to_string(gen) + "}";
    return text;
}

json Generation(int gen) {
    return json::parse(GenerationText(gen));
}

// -1 when the record is not one whole generation.
int GenerationOf(const json& j) {
    // Presence is checked first because operator[] on a const json must not be given a missing
    // key. A Version or Tail that is not a number would still throw from get.
    if (!j.is_object() || !j.contains("Version") || !j.contains("Tail") || !j.contains("Blob")) return -1;
    const int gen = j["Version"].get<int>();
    const auto& blob = j["Blob"].get_ref<const std::string&>();
    if (j["Tail"].get<int>() != gen || blob.size() != kBlobBytes) return -1;
    if (blob.find_first_not_of(static_cast<char>('a' + gen % 26)) != std::string::npos) return -1;
    return gen;
}

}  // namespace

TEST(SaveFileSystem, SavesLoadsAndReportsOnTheMainThread) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    MainThread::Clear();

    std::vector<std::string> order;
    // The same question is asked before and after the save. The answers "absent" and then "exists"
    // show that requests run in the order they were queued.
    fs.Exists("Account", [&](bool e) { order.push_back(e ? "exists" : "absent"); });
    fs.Save("Account", json{{"PlayFabId", "abc"}, {"Version", 1}},
            [&](bool ok) { order.push_back(ok ? "saved" : "failed"); });
    fs.Exists("Account", [&](bool e) { order.push_back(e ? "exists" : "absent"); });
    SaveLoadResult loaded;
    fs.Load("Account", [&](SaveLoadResult r) {
        order.push_back("loaded");
        loaded = std::move(r);
    });
    // Flush finishes the file work but leaves the callbacks waiting, so order is still empty here.
    // The callbacks hold references to these locals, so Drain has to run before the test returns.
    fs.Flush();
    EXPECT_TRUE(order.empty()) << "callbacks must wait for the main thread";
    MainThread::Drain();
    EXPECT_EQ(order, (std::vector<std::string>{"absent", "saved", "exists", "loaded"}));
    ASSERT_TRUE(loaded.Ok());
    EXPECT_EQ(loaded.value["PlayFabId"], "abc");

    auto missing = fs.LoadNow("Currency");
    EXPECT_EQ(missing.status, SaveLoadStatus::Missing);
}

TEST(SaveFileSystem, KeysNeverEscapeTheFolder) {
    StorageTestDir dir;
    // The saves sit one level below the test folder, so a key that climbed out with ".." would
    // land where the test can see it and the folder's cleanup would still remove it.
    SaveFileSystem fs(dir.path() / "saves");
    for (std::string key : {"../outside", "/etc/passwd", "..", "a/b", "title.1.Deleted", "spaced key"}) {
        ASSERT_TRUE(fs.SaveNow(key, json{{"k", key}})) << key;
        auto file = fs.FileFor(key);
        EXPECT_EQ(file.parent_path(), dir.path() / "saves") << key;
        EXPECT_EQ(fs.LoadNow(key).value["k"], key);
    }
    // This is where "../outside" would end up if the key were joined to the folder as a plain
    // path.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "outside.json"));
    EXPECT_FALSE(fs.SaveNow("", json::object()));
}

TEST(SaveFileSystem, CorruptAndTruncatedFilesAreReportedNotThrown) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    ASSERT_TRUE(fs.SaveNow("GeneralData", Generation(3)));
    const auto whole = fs.FileFor("GeneralData");
    std::string good;
    {
        std::ifstream in(whole, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Half of the good file ends inside the quarter-megabyte blob, so its string is never closed.
    // The empty file exists, so it has to count as Corrupt and not as Missing.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"garbage", "\x01\x02not json at all"},
        {"zero-filled", std::string(64, '\0')},
    };
    for (auto& c : cases) {
        // Each case gets its own log, so an error reported for an earlier case cannot satisfy the
        // check for this one.
        ErrorLog log;
        WriteRaw(whole, c.bytes);
        auto r = fs.LoadNow("GeneralData");
        EXPECT_EQ(r.status, SaveLoadStatus::Corrupt) << c.name;
        EXPECT_TRUE(log.Mentions("GeneralData")) << c.name;
        EXPECT_TRUE(std::filesystem::exists(whole)) << "an unreadable save is kept for recovery: " << c.name;
    }
    // A save over the broken file makes it readable again.
    ASSERT_TRUE(fs.SaveNow("GeneralData", Generation(4)));
    EXPECT_EQ(GenerationOf(fs.LoadNow("GeneralData").value), 4);
}

TEST(SaveFileSystem, QueuedSavesOfOneKeyCoalesceIntoOneWrite) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    MainThread::Clear();
    // While suspended, nothing is written, so all eleven saves are in the queue together. The ten
    // for GeneralData become one write carrying generation 10 and Account needs another, which
    // makes two writes.
    fs.Suspend();
    int done = 0;
    // Adding the bool counts only successful saves, and it needs no lock because the callbacks run
    // on this thread in Drain.
    for (int gen = 1; gen <= 10; ++gen) fs.Save("GeneralData", Generation(gen), [&](bool ok) { done += ok; });
    fs.Save("Account", json{{"a", 1}}, [&](bool ok) { done += ok; });
    fs.Resume();
    fs.Flush();
    MainThread::Drain();
    EXPECT_EQ(done, 11) << "every caller hears about the write that carried its value";
    EXPECT_EQ(fs.WriteCount(), 2);
    EXPECT_EQ(GenerationOf(fs.LoadNow("GeneralData").value), 10);
}

// If the second save were merged into the first one's place in the queue, ClearAll would run after
// it and delete the value 2. The load would then find nothing.
TEST(SaveFileSystem, SaveQueuedAfterClearAllIsNotMergedAcrossIt) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    MainThread::Clear();
    fs.Suspend();
    fs.Save("Account", json{{"v", 1}});
    fs.ClearAll();
    fs.Save("Account", json{{"v", 2}});
    fs.Resume();
    fs.Flush();
    MainThread::Drain();
    auto r = fs.LoadNow("Account");
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.value["v"], 2);
}

TEST(SaveFileSystem, ClearAllRemovesSavesAndCredentials) {
    StorageTestDir dir;
    auto creds = std::make_shared<CredentialStore>(dir.path() / "cred" / "credentials.json");
    SaveFileSystem fs(dir.path() / "saves", creds);
    ASSERT_TRUE(creds->Set("Account", "hunter2"));
    ASSERT_TRUE(fs.SaveNow("Account", json{{"Email", "a@b"}}));
    ASSERT_TRUE(fs.SaveNow("Statistic", json::object()));
    // A file the save system did not write has to outlive ClearAll, so clearing cannot be done by
    // deleting the whole folder.
    std::ofstream(dir.path() / "saves" / "unrelated.txt") << "kept";
    MainThread::Clear();
    // Starting from false also catches a callback that never runs.
    bool cleared = false;
    fs.ClearAll([&](bool ok) { cleared = ok; });
    fs.Flush();
    MainThread::Drain();
    EXPECT_TRUE(cleared);
    EXPECT_FALSE(fs.ExistsNow("Account"));
    EXPECT_FALSE(fs.ExistsNow("Statistic"));
    EXPECT_FALSE(creds->Get("Account").has_value());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "saves" / "unrelated.txt"));
}

TEST(SaveFileSystem, DestructionFinishesQueuedSaves) {
    StorageTestDir dir;
    {
        SaveFileSystem fs(dir.path());
        // There is no Flush here: the destructor at the end of this block has to write what is
        // still queued. The last generation queued is 4, and that is the one the second instance
        // must read.
        for (int gen = 0; gen < 5; ++gen) fs.Save("GeneralData", Generation(gen));
    }
    MainThread::Clear();
    SaveFileSystem again(dir.path());
    EXPECT_EQ(GenerationOf(again.LoadNow("GeneralData").value), 4);
}

// A child process saves generations in a loop and is killed at a random instant, many times.
// After each kill the file must hold one whole generation: the last one the child reported as
// saved, or the one it was writing.
TEST(SaveFileSystem, KilledWhileSavingLeavesOldOrNewCompleteFile) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    ASSERT_TRUE(fs.SaveNow("GeneralData", Generation(0)));
    // The fixed seed repeats the same delays in each run, though the exact point where the kill
    // lands still depends on scheduling.
    std::mt19937 rng(12345);
    int lastSaved = 0;
    int caughtMidWrite = 0;
    for (int round = 0; round < 40; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // Numbers keep rising across rounds, so a file left by an earlier child cannot pass for
        // one written by this child: if the file holds 57 now, this child starts at 58.
        const int start = lastSaved + 1;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the write path itself, on this thread: no worker in the forked child.
            ::close(pipeFds[0]);
            // The loop has no exit, so the child ends only by the kill. It never returns into the
            // test framework and never runs its copy of the StorageTestDir destructor, which would
            // delete the folder the parent is using.
            for (int gen = start;; ++gen) {
                // A number goes into the pipe only after its write has returned success, so every
                // number the parent reads stands for a finished save.
                if (AtomicFile::Write(fs.FileFor("GeneralData"), GenerationText(gen)))
                    (void)!::write(pipeFds[1], &gen, sizeof gen);
            }
        }
        ::close(pipeFds[1]);
        // The parent's write end is closed just above. If it stayed open, the draining loop after
        // the kill would never see end of file and would block forever.
        int reported = 0;
        // Waits for the child's first finished save, so every round has at least one new
        // generation on disk before the kill.
        ASSERT_EQ(::read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that had ended by itself, for example by a plain exit, fails here.
        ASSERT_TRUE(WIFSIGNALED(status));
        // Numbers written before the kill stay readable in the pipe. The loop leaves reported at
        // the last of them, since the final read, which returns 0, does not change it.
        while (::read(pipeFds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
        }
        ::close(pipeFds[0]);

        auto r = fs.LoadNow("GeneralData");
        ASSERT_TRUE(r.Ok()) << "round " << round << ": " << r.error;
        const int gen = GenerationOf(r.value);
        ASSERT_GE(gen, 0) << "torn record in round " << round;
        // With 57 as the last report, 57 means the kill came before the file for 58 was in place,
        // and 58 means it came after that but before the report. Anything else is a lost or torn
        // save.
        ASSERT_TRUE(gen == reported || gen == reported + 1)
            << "round " << round << ": file holds " << gen << ", last reported save " << reported;
        if (gen == reported + 1) ++caughtMidWrite;
        // Taken from the file and not from the report, because the file may be one generation
        // ahead.
        lastSaved = gen;
    }
    // Stale temporary files from killed writers must not be taken for saves.
    EXPECT_EQ(fs.LoadNow("GeneralData").status, SaveLoadStatus::Ok);
    // Recorded and not asserted, because how often the kill lands in that gap depends on timing.
    RecordProperty("caught_after_rename_before_report", caughtMidWrite);
}

TEST(CredentialStore, KeepsSecretsInAFileOnlyTheUserCanRead) {
    StorageTestDir dir;
    const auto file = dir.path() / "cred" / "credentials.json";
    {
        CredentialStore store(file);
        EXPECT_FALSE(store.Get("Account").has_value());
        // The quotes and semicolon in the value have to come back unchanged, so they must be
        // escaped in the JSON file.
        ASSERT_TRUE(store.Set("Account", "p@ss;word\"1"));
        ASSERT_TRUE(store.Set("Other", "x"));
        ASSERT_TRUE(store.Delete("Other"));
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that stat also returns. For the folder, 0077 picks out the
    // group and other bits, and none of them may be set.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);

    CredentialStore reopened(file);
    EXPECT_EQ(reopened.Get("Account").value_or(""), "p@ss;word\"1");
    EXPECT_FALSE(reopened.Get("Other").has_value());

    // Loosened permissions are tightened again on the next read.
    ::chmod(file.c_str(), 0644);
    CredentialStore loosened(file);
    EXPECT_TRUE(loosened.Get("Account").has_value());
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(CredentialStore, CorruptFileReadsAsEmptyAndNeverLogsValues) {
    StorageTestDir dir;
    const auto file = dir.path() / "credentials.json";
    // The text breaks off inside the value, so a parser error that quoted its input would carry
    // the secret into the log.
    WriteRaw(file, "{\"Account\": \"secret-value");
    ErrorLog log;
    CredentialStore store(file);
    EXPECT_FALSE(store.Get("Account").has_value());
    EXPECT_FALSE(log.lines.empty());
    for (auto& l : log.lines) EXPECT_EQ(l.find("secret-value"), std::string::npos);
    ASSERT_TRUE(store.Set("Account", "fresh"));
    EXPECT_EQ(CredentialStore(file).Get("Account").value_or(""), "fresh");
}

TEST(SaveFileSystem, AnUnreadableSaveIsKeptAsideBeforeAnySaveGoesOverIt) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Truncated text and a save nested far past the parser's limit (it once crashed every start).
    for (const Case& c : {Case{"truncated", "{\"Version\":3,\"DataD"},
                          Case{"deep", std::string(200000, '[') + std::string(200000, ']')}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AtomicFile::Write(fs.FileFor(c.name), c.bytes));
        auto loaded = fs.LoadNow(c.name);
        EXPECT_EQ(loaded.status, SaveLoadStatus::Corrupt);
        // Appending with += extends the file name itself, giving "truncated.json.unreadable"; the
        // / operator would have made a path below the save file.
        auto aside = fs.FileFor(c.name);
        aside += ".unreadable";
        EXPECT_EQ(AtomicFile::Read(aside), c.bytes);
        // Loading again keeps one copy; the next save replaces the file but not the copy.
        fs.LoadNow(c.name);
        auto second = fs.FileFor(c.name);
        second += ".unreadable.2";
        EXPECT_FALSE(std::filesystem::exists(second));
        ASSERT_TRUE(fs.SaveNow(c.name, nlohmann::json{{"Version", 4}}));
        EXPECT_EQ(AtomicFile::Read(aside), c.bytes);
        EXPECT_TRUE(fs.LoadNow(c.name).Ok());
        struct stat st {};
        ::stat(fs.FileFor(c.name).c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "saves hold the account: owner-only";
    }
}

TEST(SaveFileSystem, AFullShelfOfCopiesDropsTheOldestNeverTheNewDamage) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    // The first copy has no number and later ones do: ".unreadable", ".unreadable.2",
    // ".unreadable.3" and so on.
    auto copy = [&](int n) {
        auto p = fs.FileFor("GeneralData");
        p += n == 1 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
        return p;
    };
    const auto now = std::filesystem::file_time_type::clock::now();
    // Every name is taken, and ages fall as numbers rise: copy 1 is 99 hours old and copy 41 is
    // 59. Copy 40 is set to 500 hours, so the one to drop can be found only by file time, not by
    // its number.
    for (int n = 1; n <= SaveFileSystem::kMaxAsideCopies; ++n) {
        ASSERT_TRUE(AtomicFile::Write(copy(n), "old damage " + std::to_string(n)));
        // Copy 40 is the oldest on the shelf.
        std::filesystem::last_write_time(copy(n), now - std::chrono::hours(n == 40 ? 500 : 100 - n));
    }
    const std::string fresh = "{\"Version\":12,\"DataD";
    ASSERT_TRUE(AtomicFile::Write(fs.FileFor("GeneralData"), fresh));
    ErrorLog log;
    EXPECT_EQ(fs.LoadNow("GeneralData").status, SaveLoadStatus::Corrupt);
    EXPECT_EQ(AtomicFile::Read(copy(40)), fresh);
    EXPECT_TRUE(log.Mentions("GeneralData.json.unreadable.40, makes room")) << "the drop is told";
    EXPECT_EQ(AtomicFile::Read(copy(41)), "old damage 41");
    // The load has already put the damaged bytes aside, so this save must not push out another
    // copy or change that one.
    ASSERT_TRUE(fs.SaveNow("GeneralData", Generation(13)));
    EXPECT_EQ(AtomicFile::Read(copy(40)), fresh);
}

TEST(SaveFileSystem, ADamagedSaveThatFoundNoPlaceAsideIsNeverReplaced) {
    StorageTestDir dir;
    SaveFileSystem fs(dir.path());
    // Every copy's name is held by something no copy can replace.
    std::vector<std::filesystem::path> blockers;
    // Each copy's name becomes a folder with something in it, which neither a file write nor a
    // rename can replace.
    for (int n = 1; n <= SaveFileSystem::kMaxAsideCopies; ++n) {
        auto p = fs.FileFor("Account");
        p += n == 1 ? std::string(".unreadable") : ".unreadable." + std::to_string(n);
        std::filesystem::create_directories(p / "x");
        blockers.push_back(p);
    }
    const std::string damaged = "{\"PlayFabId\":\"PF1\",";
    ASSERT_TRUE(AtomicFile::Write(fs.FileFor("Account"), damaged));
    ErrorLog log;
    EXPECT_EQ(fs.LoadNow("Account").status, SaveLoadStatus::Corrupt);
    // The save is refused because writing it would destroy the only copy of the damaged bytes.
    EXPECT_FALSE(fs.SaveNow("Account", json{{"Version", 1}}));
    EXPECT_EQ(AtomicFile::Read(fs.FileFor("Account")), damaged);
    EXPECT_TRUE(log.Mentions("not saving 'Account'"));

    // Once a copy can be made, the save goes ahead and the damage is kept.
    std::filesystem::remove_all(blockers[0]);
    EXPECT_TRUE(fs.SaveNow("Account", json{{"Version", 1}}));
    EXPECT_EQ(AtomicFile::Read(blockers[0]), damaged);
    EXPECT_TRUE(fs.LoadNow("Account").Ok());
}
