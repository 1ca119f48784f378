/*
 * Drives PlayerDataManager through frames, application events and repeated set-ups, then checks
 * what reached the device store and the GeneralData file. Two timers matter: a one-second tick
 * flushes the store and writes a version mark while writes are pending, and a 300-second tick
 * saves the file. Pause, focus loss and quit save at once and start a sync. The file's Version
 * goes up with each file save, so the tests read it as a count of saves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/account/PlayerDataManager.h"
#include "kit/playerdata/QuestCenter.h"
#include "platform/engine/GameObject.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Game::Account;
using Platform::PlayerPrefs;
using StoreTest::Await;

namespace {

// Keeps values in memory and counts flushes, which lets a test tell a value that was merely set
// from one that was flushed.
class CountingStore : public Platform::MemoryKeyValueStore {
public:
    void Save() override { ++flushes; }
    int flushes = 0;
};

// Each test starts with a manager whose Setup has finished over an empty in-memory store. Frames
// are a fixed 0.25 s, so timer tests count exact frames instead of waiting.
class PlayerDataManagerTest : public EngineTest::EngineFixture, public StoreTest::StoreFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerDataManager::ResetForTests();
        Platform::Application::SetHeadlessFrameStep(0.25);
        store = std::make_shared<CountingStore>();
        PlayerPrefs::SetStore(store);
        manager = Platform::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        // Replaces the real sync start with a counter before Setup runs, so no send leaves the
        // test.
        manager->StartSync = [this] { ++syncs; };
        Await(manager->Setup());
    }
    // SaveOwner is a static pointer that Setup leaves aimed at this manager, so it is cleared
    // here; otherwise the next test's writes would go through an object that is gone.
    void TearDown() override {
        StoreTest::Pump();
        EngineFixture::TearDown();
        PlayerDataManager::ResetForTests();
        PlayerGeneralData::SaveOwner = nullptr;
    }
    // Runs frames covering this many seconds of game time.
    void Run(double seconds) { Frames(static_cast<int>(seconds / 0.25 + 0.5)); }
    // Pumps first so that a save just started can reach the file. Gives -1 when nothing is stored,
    // which keeps a missing file apart from a save whose Version is 0.
    int64_t FileVersion() {
        StoreTest::Pump();
        auto j = Stored("GeneralData");
        return j.is_null() ? -1 : j["Version"].get<int64_t>();
    }

    std::shared_ptr<CountingStore> store;
    PlayerDataManager* manager = nullptr;
    int syncs = 0;
};

}  // namespace

TEST_F(PlayerDataManagerTest, OneSecondTickFlushesAndMarksTheVersionOnlyWhileWritesArePending) {
    ASSERT_EQ(PlayerGeneralData::SaveOwner, manager);
    Run(3);
    EXPECT_EQ(store->flushes, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerPrefDataVersion"));

    manager->GeneralData->SetInt("HotelLvl1", 3);
    const int afterWrite = store->flushes;  // the first write of a key flushes its key list
    EXPECT_TRUE(manager->TriggerSave);
    // 1.25 s is five frames, enough to cross one one-second tick wherever the timer stood.
    Run(1.25);
    EXPECT_EQ(PlayerPrefs::GetString("PlayerPrefDataVersion"), "1") << "the model's Version plus one";
    EXPECT_GT(store->flushes, afterWrite);
    EXPECT_EQ(manager->GeneralData->GetModel().Version, 0) << "only the file save raises Version";

    // The mark is itself a write, so the flush repeats each second from now on.
    const int afterMark = store->flushes;
    Run(1.25);
    EXPECT_GT(store->flushes, afterMark);
}

TEST_F(PlayerDataManagerTest, WhileLockedNothingIsWrittenAndThePendingMarkIsDiscarded) {
    manager->LockSave = true;
    manager->GeneralData->SetInt("HotelLvl1", 3);
    EXPECT_EQ(manager->GeneralData->DataDict().Find("HotelLvl1"), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("HotelLvl1"));
    // Set by hand because the locked write above left no mark; the tick has to drop it without
    // flushing.
    manager->TriggerSave = true;
    const int before = store->flushes;
    // 301 s passes many one-second ticks and one 300-second tick, so both timers are seen under
    // the lock.
    Run(301);
    EXPECT_FALSE(manager->TriggerSave);
    EXPECT_EQ(store->flushes, before);
    EXPECT_EQ(FileVersion(), -1) << "no file tick while locked";

    manager->OnApplicationFocus(false);
    EXPECT_EQ(FileVersion(), -1);
    EXPECT_EQ(syncs, 1) << "the sync send still starts";
}

TEST_F(PlayerDataManagerTest, FileTickWritesEveryThreeHundredSecondsEvenWithoutWrites) {
    // 299.75 s is 1199 frames, one short of the tick. Two more reach 300.25 s and give the first
    // save; another 300.25 s ends at 600.5 s, just past the second.
    Run(299.75);
    EXPECT_EQ(FileVersion(), -1);
    Run(0.5);
    EXPECT_EQ(FileVersion(), 1);
    Run(300.25);
    EXPECT_EQ(FileVersion(), 2);
}

TEST_F(PlayerDataManagerTest, PauseFocusLossAndQuitEachWriteTheFileAndStartASync) {
    manager->GeneralData->SetString("model", "{\"Cash\":5}");
    manager->OnApplicationPause(true);
    manager->OnApplicationFocus(false);
    EXPECT_EQ(FileVersion(), 2) << "two handlers, two saves";
    manager->OnApplicationPause(false);
    manager->OnApplicationFocus(true);
    EXPECT_EQ(FileVersion(), 2) << "resuming writes nothing";
    // Quit is the third save and the third sync. The two resume calls added to neither count.
    Platform::Application::SendQuit();
    EXPECT_EQ(FileVersion(), 3);
    EXPECT_EQ(syncs, 3);
    EXPECT_EQ(Stored("GeneralData")["DataDict"]["model"]["Data"], "{\"Cash\":5}");
}

TEST_F(PlayerDataManagerTest, SetupAgainReplacesTheSaveAndReadsBackTheFile) {
    manager->GeneralData->SetInt("HotelLvl1", 7);
    Await(manager->GeneralData->HandleSaveFile());
    // Kept for comparison only: Setup replaces the object, so this pointer must not be followed
    // afterwards.
    PlayerGeneralData* first = manager->GeneralData.get();
    Brisko::LocalPlayerData::QuestCenter::AddModel("Q",
                                                   std::make_shared<Brisko::LocalPlayerData::QuestModel>());

    Await(manager->Setup());
    EXPECT_NE(manager->GeneralData.get(), first);
    EXPECT_FALSE(Brisko::LocalPlayerData::QuestCenter::IsContainModel("Q"))
        << "set-up empties the quest center";
    ASSERT_NE(manager->GeneralData->DataDict().Find("HotelLvl1"), nullptr);
    // Version 1 comes from the single file save above, which shows that the new object was filled
    // from the file and did not start at 0.
    EXPECT_EQ(manager->GeneralData->GetModel().Version, 1);
    EXPECT_TRUE(manager->GeneralData->IsKeyListInitialised());
}

TEST_F(PlayerDataManagerTest, CorruptOrTruncatedSaveIsReportedAndSetupGoesOnWithoutTouchingIt) {
    const std::string texts[] = {"not json at all \x01\x02",
                                 R"({"Version":9,"DataDict":{"HotelLvl1":{"Data":"3",)"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EngineTest::LogCapture log;
        StoreTest::WriteFile(File("GeneralData"), text);
        PlayerPrefs::SetInt("HotelLvl1", 3);  // the device store still has the values
        auto setup = manager->Setup();
        Await(setup);
        EXPECT_TRUE(setup.IsCompletedSuccessfully());
        EXPECT_TRUE(log.Contains("Load Data Error GeneralData"));
        // Either outcome is accepted: an empty dictionary, or one that already took HotelLvl1 from
        // the device store through the legacy key migration.
        EXPECT_TRUE(manager->GeneralData->DataDict().empty() ||
                    manager->GeneralData->DataDict().Find("HotelLvl1") != nullptr);
        // Two seconds cover the one-second ticks but stay far from the 300-second file save, so
        // the unreadable text must still be there.
        Run(2);
        EXPECT_EQ(StoreTest::ReadFile(File("GeneralData")), text) << "left until a real save";
        EXPECT_EQ(PlayerPrefs::GetInt("HotelLvl1"), 3);
    }
    Await(manager->GeneralData->HandleSaveFile());
    // The last text claimed Version 9. Getting 1 instead of 10 shows that nothing of the torn file
    // was used and counting began again from 0.
    EXPECT_EQ(Stored("GeneralData")["Version"], 1) << "a real save replaces it";
    EXPECT_EQ(Stored("GeneralData")["DataDict"]["HotelLvl1"]["Data"], "3") << "with the migrated values";
}

TEST_F(PlayerDataManagerTest, ASaveOfTheWrongShapeIsKeptAsideAndReported) {
    // Valid JSON, but no save of ours: it must be treated like a torn file, not as an empty one.
    const std::string texts[] = {"[1,2,3]", R"("text")", "42", R"({"DataDict":5})", R"({"DataDict":[1,2]})"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EngineTest::LogCapture log;
        StoreTest::WriteFile(File("GeneralData"), text);
        Await(manager->Setup());
        EXPECT_TRUE(log.Contains("Load Data Error GeneralData"));
        // Copies from earlier rounds may lie in the same folder, so a file has to match this
        // round's text as well as the name prefix.
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(File("GeneralData").parent_path()))
            kept = kept || (entry.path().filename().string().starts_with("GeneralData.json.unreadable") &&
                            StoreTest::ReadFile(entry.path()) == text);
        EXPECT_TRUE(kept) << "a copy of the unreadable save is kept";
        Run(2);
        EXPECT_EQ(StoreTest::ReadFile(File("GeneralData")), text) << "left until a real save";
    }
}
