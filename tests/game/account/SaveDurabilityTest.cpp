// A child process writes and saves the whole player store in a loop and is killed at random
// points; every reload must find complete data, old or new, never a mix.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "game/account/PlayerGeneralData.h"
#include "kit/playerdata/PlayerCurrencies.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Account;
using namespace Brisko::LocalPlayerData;
using StoreTest::Await;

namespace {

// As in the game: writes mark a save as pending, and the flush comes with the version mark.
class PendingOwner : public ISaveOwner {
public:
    bool IsLockSave() const override { return false; }
    void SetTriggerSave() override {}
    PlayerGeneralData* GetGeneralData() override { return nullptr; }
};

class SaveDurabilityTest : public ::testing::Test, public StoreTest::StoreFixture {
public:
    static void Writer(const std::filesystem::path& dir, int start, int fd) { WriteForever(dir, start, fd); }

protected:
    std::filesystem::path Prefs() const { return dir / "prefs.sqlite"; }

    // The writer, in a fresh process: the store on the given folder, then writes forever.
    [[noreturn]] static void WriteForever(const std::filesystem::path& dir, int start, int progressFd) {
        Platform::SaveFileSystem::SetShared(std::make_shared<Platform::SaveFileSystem>(
            dir / "saves",
            std::make_shared<Platform::CredentialStore>(dir / "credentials" / "credentials.json")));
        Platform::PlayerPrefs::SetStore(std::shared_ptr<Platform::KeyValueStore>(
            Platform::SqliteKeyValueStore::Open(dir / "prefs.sqlite")));
        try {
            Await(LocalPlayerData::Init({}));
            PlayerGeneralData general;
            general.StartSave = [] {};
            static PendingOwner owner;
            PlayerGeneralData::SaveOwner = &owner;
            Await(general.Load());
            for (int i = start;; ++i) {
                general.SetInt("A", i);
                general.SetInt("B", i);
                general.HandleSavePlayerPref();
                Await(general.HandleSaveFile());
                LocalPlayerData::Currencies()->UpdateCurrency(
                    std::vector<CurrencyUpdateData>{{"A", i}, {"B", i}});
                StoreTest::Pump();
                const char tick = 1;
                if (write(progressFd, &tick, 1) != 1) break;
            }
        } catch (...) {
        }
        _exit(1);
    }
};

int DictInt(PlayerGeneralData& data, const std::string& key) {
    const TypedData* entry = data.DataDict().Find(key);
    return entry ? std::stoi(entry->Data) : 0;
}

}  // namespace

// The writer side of the test below; it does nothing unless that test starts it.
TEST(SaveDurabilityWriter, WritesUntilKilled) {
    const char* args = std::getenv("MOORVALE_DURABILITY_WRITER");
    if (!args) GTEST_SKIP() << "started only by the durability test";
    std::string text = args;
    const size_t a = text.find(';'), b = text.find(';', a + 1);
    SaveDurabilityTest::Writer(text.substr(0, a), std::stoi(text.substr(a + 1, b - a - 1)),
                               std::stoi(text.substr(b + 1)));
}

TEST_F(SaveDurabilityTest, KilledWriterAlwaysLeavesACompleteOldOrNewSave) {
    char exe[4096];
    const ssize_t exeLength = readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(exeLength, 0);
    exe[exeLength] = 0;
    std::mt19937 rng(12345);
    int lastFile = 0, lastCurrency = 0, lastPrefs = 0;
    for (int round = 0; round < 30; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A fresh image: nothing of this process's threads or locks comes along.
            close(pipeFds[0]);
            const std::string args =
                dir.string() + ";" + std::to_string(lastFile + 1) + ";" + std::to_string(pipeFds[1]);
            setenv("MOORVALE_DURABILITY_WRITER", args.c_str(), 1);
            execl(exe, exe, "--gtest_filter=SaveDurabilityWriter.*", static_cast<char*>(nullptr));
            _exit(2);
        }
        close(pipeFds[1]);
        // Let a few rounds pass, then kill somewhere inside the next one.
        const int rounds = std::uniform_int_distribution<int>(1, 3)(rng);
        char tick;
        for (int r = 0; r < rounds; ++r) {
            pollfd wait{pipeFds[0], POLLIN, 0};
            if (poll(&wait, 1, 20000) != 1 || read(pipeFds[0], &tick, 1) != 1) break;  // bounded
        }
        usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself at round " << round;

        // Reload everything through the game's own path.
        SCOPED_TRACE("kill " + std::to_string(round));
        EngineTest::LogCapture log;
        auto prefs = Platform::SqliteKeyValueStore::Open(Prefs());
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->GetInt("A"), prefs->GetInt("B"))
            << prefs->GetString("KeyList") << " v" << prefs->GetString("PlayerPrefDataVersion");
        EXPECT_GE(prefs->GetInt("A"), lastPrefs);
        lastPrefs = prefs->GetInt("A");
        Platform::PlayerPrefs::SetStore(std::shared_ptr<Platform::KeyValueStore>(std::move(prefs)));

        Await(LocalPlayerData::Init({}));
        PlayerGeneralData general;
        general.StartSave = [] {};
        Await(general.Load());
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        EXPECT_EQ(DictInt(general, "A"), DictInt(general, "B"));
        EXPECT_GE(DictInt(general, "A"), lastFile);
        lastFile = DictInt(general, "A");
        const int currency = LocalPlayerData::Currencies()->GetCurrency("A");
        EXPECT_EQ(currency, LocalPlayerData::Currencies()->GetCurrency("B"));
        EXPECT_GE(currency, lastCurrency);
        lastCurrency = currency;
        Platform::PlayerPrefs::SetStore(nullptr);
        if (HasFailure()) break;
    }
    EXPECT_GT(lastFile, 0) << "the writer made progress";
}
