/*
 * Checks the folder that holds the game's data: who may hold it, what permissions it gets, and how
 * failures are reported. Most tests call DataDirectory::Acquire in this process and then start the
 * real game binary on the same folder, to see that the refusal also reaches the user as a message
 * on stderr and an exit code. A refused data folder ends the game with 1, a bad command line with
 * 2. The hold lasts as long as the object Acquire returns, so the order in which those objects are
 * dropped matters.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <memory>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "tests/platform/storage/StorageTestDir.h"

using namespace Platform;

namespace {
unsigned ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // Keeps the nine permission bits and drops the file type, so the result compares directly with
    // 0700.
    return st.st_mode & 0777;
}

// Runs the game binary; its exit code and what it printed on stderr.
std::pair<int, std::string> RunGame(const std::string& args) {
    // The order of the redirections matters: stderr is pointed at the pipe before stdout goes to
    // /dev/null, and the other way round both would be lost. A game that hangs is told to end
    // after 60 seconds and killed 5 seconds later. The arguments pass through a shell, so callers
    // put paths in quotes.
    const std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 timeout -k 5 60 '" MOORVALE_BINARY "' " + args + " 2>&1 >/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
    // Taking the pipe out of the pointer makes this the only close, and its result carries the
    // exit status. Until here the pointer closes the pipe if reading throws.
    const int status = pclose(pipe.release());
    // Death by a signal becomes 128 plus its number, as in a shell: signal 6 gives 134.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out};
}
}  // namespace

TEST(DataDirectory, IsCreatedOwnerOnlyAndHeldByOneProcessAtATime) {
    StorageTestDir tmp;
    const auto dir = tmp.path() / "data";
    std::string error;
    auto first = DataDirectory::Acquire(dir, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(ModeOf(dir), 0700u);

    // The lock must refuse a second holder even within one process, and the message names this
    // test's own process as the holder.
    auto second = DataDirectory::Acquire(dir, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("in use by another moorvale (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << error;

    // The game itself refuses the directory while it is held, says by whom, and exits non-zero.
    auto [code, out] = RunGame("--headless --seconds 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("process " + std::to_string(::getpid())), std::string::npos) << out;

    // Dropping the first handle gives the folder up, so the next Acquire must succeed.
    first.reset();
    error.clear();
    EXPECT_TRUE(DataDirectory::Acquire(dir, error)) << error;
}

TEST(DataDirectory, LinksPlantedInTheFolderAreNeverWrittenThrough) {
    // A link in place of each file the folder holds; their target must come through unchanged.
    const char* names[] = {"moorvale.lock", ".write-probe", "saves/GeneralData.json.tmp",
                           "backend-secrets.json.tmp", "prefs.sqlite"};
    // Each name gets a fresh folder, so one planted link is tested at a time.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        StorageTestDir tmp;
        const auto dir = tmp.path() / "data";
        const auto victim = tmp.path() / "precious.txt";
        std::ofstream(victim) << "keep me";
        // Also makes the data folder itself, and "saves" for the name inside it.
        std::filesystem::create_directories((dir / name).parent_path());
        std::filesystem::create_symlink(victim, dir / name);

        std::string error;
        auto held = DataDirectory::Acquire(dir, error);
        // Only a linked lock file stops Acquire. With the other links the folder is still held,
        // and the writes below must succeed without touching the target.
        if (std::string(name) == "moorvale.lock") {
            EXPECT_FALSE(held);
            EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
        } else {
            ASSERT_TRUE(held) << error;
            EXPECT_TRUE(AtomicFile::Write(dir / "saves/GeneralData.json", "{}", &error, 0600)) << error;
            EXPECT_TRUE(AtomicFile::Write(dir / "backend-secrets.json", "{}", &error, 0600)) << error;
            const bool storeIsLink = std::string(name) == "prefs.sqlite";
            // The store must refuse to open exactly when its own file is the link.
            EXPECT_EQ(SqliteKeyValueStore::Open(dir / "prefs.sqlite") == nullptr, storeIsLink);
        }
        std::ifstream in(victim);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "keep me");
    }
    // The game says why it stops instead of clobbering the link's target.
    StorageTestDir tmp;
    const auto dir = tmp.path() / "data";
    std::filesystem::create_directories(dir);
    std::ofstream(tmp.path() / "precious.txt") << "keep me";
    std::filesystem::create_symlink(tmp.path() / "precious.txt", dir / "moorvale.lock");
    auto [code, out] = RunGame("--headless --seconds 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("moorvale.lock is a symbolic link"), std::string::npos) << out;
}

TEST(DataDirectory, AnExistingDirectoryOpenToOthersIsTightened) {
    StorageTestDir tmp;
    ::chmod(tmp.path().c_str(), 0755);
    std::string error;
    ASSERT_TRUE(DataDirectory::Acquire(tmp.path(), error)) << error;
    EXPECT_EQ(ModeOf(tmp.path()), 0700u);
}

TEST(DataDirectory, UnwritableAndFullDirectoriesAreAClearErrorNotAnAbort) {
    StorageTestDir tmp;
    std::ofstream(tmp.path() / "a-file") << "x";
    std::string error;
    // A path through a regular file cannot be made, whoever runs the test.
    EXPECT_FALSE(DataDirectory::Acquire(tmp.path() / "a-file" / "data", error));
    EXPECT_NE(error.find("cannot create the data directory"), std::string::npos) << error;
    auto [code, out] =
        RunGame("--headless --seconds 1 --data-dir '" + (tmp.path() / "a-file" / "data").string() + "'");
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("cannot create the data directory"), std::string::npos) << out;
    // The C++ runtime commonly prints this word when an exception goes uncaught, so its absence
    // shows the failure was handled.
    EXPECT_EQ(out.find("terminate"), std::string::npos) << out;

    // A full disk needs a small file system of its own: root only.
    const auto mnt = tmp.path() / "full";
    std::filesystem::create_directories(mnt);
    if (::geteuid() != 0 || ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here; the full-disk case is not checked";
    {
        std::ofstream filler(mnt / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Up to 256 KiB is offered to a 16 KiB file system, so the stream fails once the disk is
        // full and the loop stops. Leaving the block closes the file, which would otherwise keep
        // the mount busy.
        for (int i = 0; i < 64 && filler; ++i) filler << block;
    }
    error.clear();
    // Only the yes or no is kept. A handle held here would block the game's own attempt and the
    // unmount.
    const bool acquired = static_cast<bool>(DataDirectory::Acquire(mnt, error));
    auto [fullCode, fullOut] = RunGame("--headless --seconds 1 --data-dir '" + mnt.string() + "'");
    ::umount(mnt.c_str());
    EXPECT_FALSE(acquired);
    EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
    EXPECT_EQ(fullCode, 1) << fullOut;
    EXPECT_NE(fullOut.find("the disk is full"), std::string::npos) << fullOut;
}

TEST(CommandLine, BadNumbersAndAMissingContentFolderAreErrors) {
    StorageTestDir tmp;
    // Begins with a space because it is appended to each case's arguments. The folder is usable,
    // so the tested argument is the only reason to fail.
    const std::string data = " --headless --data-dir '" + tmp.path().string() + "'";
    struct Case {
        const char* args;
        const char* says;
    };
    // 4294967296 is 2 to the power 32, one more than an unsigned 32-bit number holds. "5abc" and
    // "12x" begin with valid digits, so the whole argument has to be read, not just its start.
    for (const Case& c :
         {Case{"--seconds -1", "--seconds"}, Case{"--seconds nan", "--seconds"},
          Case{"--seconds inf", "--seconds"}, Case{"--seconds 5abc", "--seconds"},
          Case{"--seconds 0", "--seconds"}, Case{"--seconds 1e300", "--seconds"}, Case{"--seed -1", "--seed"},
          Case{"--seed 4294967296", "--seed"}, Case{"--seed 12x", "--seed"}, Case{"--window 0x5", "--window"},
          Case{"--window 99999999999x5", "--window"},
          Case{"--content-dir /no/such/folder", "content folder"}}) {
        auto [code, out] = RunGame(std::string(c.args) + data);
        EXPECT_EQ(code, 2) << c.args << ": " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << ": " << out;
    }
}
