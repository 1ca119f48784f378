/*
 * Checks how PlayerGeneralData keeps three things in step: its typed dictionary, the device store,
 * and the key list kept in that store. A write goes to all three and then either marks a save as
 * pending with the owner or, without an owner, saves at once. Loading compares the file's Version
 * with the mark in the store to decide which copy wins, then takes over legacy keys the dictionary
 * lacks. SaveOwner and the store are static, so the fixture sets both before each test and clears
 * them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/account/LegacyKeys.h"
#include "game/account/PlayerGeneralData.h"
#include "platform/engine/Log.h"
#include "platform/storage/KeyValueStore.h"

using namespace Game::Account;
using Platform::PlayerPrefs;

namespace {

// Counts flushes so the tests can tell a flushed write from one that only reached memory.
class CountingStore : public Platform::MemoryKeyValueStore {
public:
    void Save() override { ++saves; }
    int saves = 0;
};

// Stands in for the manager: a test sets lock to refuse writes and reads trigger to see whether a
// write marked a save as pending.
class FakeOwner : public ISaveOwner {
public:
    bool IsLockSave() const override { return lock; }
    void SetTriggerSave() override { trigger = true; }
    PlayerGeneralData* GetGeneralData() override { return generalData; }
    PlayerGeneralData* generalData = nullptr;
    bool lock = false;
    bool trigger = false;
};

class PlayerGeneralDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<CountingStore>();
        PlayerPrefs::SetStore(store);
        PlayerGeneralData::SaveOwner = &owner;
        // Counts requested file saves instead of making them, so these tests need no save folder.
        data.StartSave = [this] { ++fileSaves; };
    }
    // The owner is a member of the fixture and dies with it, so the static pointer must not
    // outlive the test.
    void TearDown() override {
        PlayerGeneralData::SaveOwner = nullptr;
        PlayerPrefs::SetStore(nullptr);
    }

    std::shared_ptr<CountingStore> store;
    FakeOwner owner;
    PlayerGeneralData data;
    int fileSaves = 0;
};

}  // namespace

TEST_F(PlayerGeneralDataTest, WritesReachDictionaryStoreAndKeyListWithTheirTypes) {
    data.ApplyLoadedModel({});
    data.SetInt("HotelLvl1", 5);
    data.SetString("CurrentOffer", "a;b");
    data.SetFloat("ParkingTimer", 1.5f);

    ASSERT_NE(data.DataDict().Find("HotelLvl1"), nullptr);
    EXPECT_EQ(data.DataDict().Find("HotelLvl1")->Data, "5");
    EXPECT_EQ(data.DataDict().Find("HotelLvl1")->Type, PlayerPrefType::Int);
    EXPECT_EQ(PlayerPrefs::GetInt("HotelLvl1"), 5);
    EXPECT_EQ(data.DataDict().Find("CurrentOffer")->Data, "a;b");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentOffer"), "a;b");
    EXPECT_EQ(data.DataDict().Find("ParkingTimer")->Type, PlayerPrefType::Float);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ParkingTimer"), 1.5f);
    // Keys are listed in the order of their first write, joined by semicolons. The semicolon
    // inside the CurrentOffer value does no harm, since only key names go into this list.
    EXPECT_EQ(PlayerPrefs::GetString("KeyList"), "HotelLvl1;CurrentOffer;ParkingTimer");
    EXPECT_TRUE(owner.trigger);
    EXPECT_EQ(fileSaves, 0) << "with an owner, the owner's tick saves later";
}

TEST_F(PlayerGeneralDataTest, OnlyTheFirstWriteOfAKeyFlushesTheStore) {
    data.ApplyLoadedModel({});
    int before = store->saves;
    data.SetInt("a", 1);
    EXPECT_EQ(store->saves, before + 1);
    // The key is already listed, so the list is not written again and the new value waits for a
    // later flush.
    data.SetInt("a", 2);
    EXPECT_EQ(store->saves, before + 1);
}

// The lock is honoured before anything changes: a refused write leaves no dictionary entry, no
// stored value, no key list and no pending mark that would cause a save later.
TEST_F(PlayerGeneralDataTest, WriteUnderTheSaveLockChangesNothing) {
    data.ApplyLoadedModel({});
    owner.lock = true;
    data.SetString("model", "{}");
    EXPECT_FALSE(data.DataDict().Contains("model"));
    EXPECT_FALSE(PlayerPrefs::HasKey("model"));
    EXPECT_FALSE(PlayerPrefs::HasKey("KeyList"));
    EXPECT_FALSE(owner.trigger);
}

TEST_F(PlayerGeneralDataTest, WithoutAnOwnerAWriteSavesTheFileAndFlushesAtOnce) {
    PlayerGeneralData::SaveOwner = nullptr;
    data.ApplyLoadedModel({});
    int before = store->saves;
    data.SetInt("x", 1);
    EXPECT_EQ(fileSaves, 1);
    // At least one, not exactly one, because the first write of a key also flushes for the key
    // list.
    EXPECT_GE(store->saves, before + 1);
}

// A write before loading cannot extend the key list yet. Loading builds it, and a key that was
// both written early and present in the model is listed once.
TEST_F(PlayerGeneralDataTest, KeysWrittenBeforeLoadAreRecordedWhenTheKeyListIsBuilt) {
    data.SetInt("early", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("KeyList"));
    GeneralDataModel model;
    model.DataDict.Set("early", {"1", PlayerPrefType::Int});
    data.ApplyLoadedModel(std::move(model));
    EXPECT_EQ(data.GetKeyList(), std::vector<std::string>{"early"});
}

// The file's values replace the store's when the mark is missing, unreadable or lower than the
// file's Version. An equal or higher mark leaves the store alone. With the file at 5, a mark of 3
// turns the stored 1 into 7, while marks of 5 and 9 keep the 1.
TEST_F(PlayerGeneralDataTest, VersionRuleDecidesWhichCopyWins) {
    struct Case {
        const char* stored;  // nullptr: no stored version
        int64_t fileVersion;
        bool storeRewritten;
    };
    const Case cases[] = {
        {nullptr, 0, true}, {"3", 5, true}, {"5", 5, false}, {"9", 5, false}, {"not-a-number", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // A new store for each case, so that neither the mark nor the key list of the case before
        // affects the rule.
        auto s = std::make_shared<CountingStore>();
        PlayerPrefs::SetStore(s);
        if (c.stored) PlayerPrefs::SetString("PlayerPrefDataVersion", c.stored);
        PlayerPrefs::SetInt("HotelLvl1", 1);
        GeneralDataModel model;
        model.Version = c.fileVersion;
        model.DataDict.Set("HotelLvl1", {"7", PlayerPrefType::Int});
        PlayerGeneralData d;
        d.ApplyLoadedModel(std::move(model));
        EXPECT_EQ(PlayerPrefs::GetInt("HotelLvl1"), c.storeRewritten ? 7 : 1);
        EXPECT_TRUE(d.IsKeyListInitialised());
    }
}

// The game stopped after the store's flush and before the file's write: the store is a version
// ahead. Its values win at load, and the dictionary takes them too, so that the next file save
// (and any later load of that file, such as after a new sign-in) does not bring the old ones back.
TEST_F(PlayerGeneralDataTest, AStoreAheadOfTheFileKeepsItsValuesThroughTheNextSaveAndLoad) {
    PlayerPrefs::SetString("PlayerPrefDataVersion", "3");
    PlayerPrefs::SetString("model", "{\"Hotel\":2}");
    PlayerPrefs::SetInt("HotelLvl2", 1);
    PlayerPrefs::SetFloat("ParkingTimer", 4.5f);
    PlayerPrefs::SetString("OnlyInTheStore", "x");
    PlayerPrefs::SetString("TypedApart", "text");
    GeneralDataModel file;
    // The mark is 3 and the file is at 2, the state left when the flush wrote Version plus one and
    // the file save that would have raised Version to 3 did not happen.
    file.Version = 2;
    file.DataDict.Set("model", {"{\"Hotel\":1}", PlayerPrefType::String});
    file.DataDict.Set("HotelLvl2", {"0", PlayerPrefType::Int});
    file.DataDict.Set("ParkingTimer", {"1.0", PlayerPrefType::Float});
    file.DataDict.Set("OnlyInTheFile", {"5", PlayerPrefType::Int});
    // The store holds text under this key while the file has an Int. Taking the text would leave
    // an Int entry that cannot be read as a number, so the file's 9 stays.
    file.DataDict.Set("TypedApart", {"9", PlayerPrefType::Int});
    data.ApplyLoadedModel(std::move(file));

    EXPECT_EQ(PlayerPrefs::GetString("model"), "{\"Hotel\":2}") << "the newer store stays";
    const auto& dict = data.DataDict();
    EXPECT_EQ(dict.Find("model")->Data, "{\"Hotel\":2}");
    EXPECT_EQ(dict.Find("HotelLvl2")->Data, "1");
    EXPECT_EQ(dict.Find("ParkingTimer")->Data, NumberText(4.5f));
    EXPECT_EQ(dict.Find("OnlyInTheFile")->Data, "5") << "nothing in the store to take";
    EXPECT_EQ(dict.Find("TypedApart")->Data, "9") << "a value of another type is not taken";
    EXPECT_EQ(dict.Find("TypedApart")->Type, PlayerPrefType::Int);

    // The file written next, loaded again over a store that now matches it, changes nothing.
    GeneralDataModel saved = data.GetModel();
    // Plays the part of the file save, which raises Version from 2 to 3 and so brings it level
    // with the mark.
    saved.Version = 3;
    PlayerGeneralData again;
    again.ApplyLoadedModel(std::move(saved));
    EXPECT_EQ(PlayerPrefs::GetString("model"), "{\"Hotel\":2}");
    EXPECT_EQ(PlayerPrefs::GetInt("HotelLvl2"), 1);
}

// The store has no mark, so loading copies the file's entries into it and has to parse each
// number. "12x" is refused as a whole, not read as 12, and the good entry after the two bad ones
// still arrives.
TEST_F(PlayerGeneralDataTest, MalformedNumberEntriesAreSkippedAndLoggedAndLoadingGoesOn) {
    std::vector<std::string> errors;
    int sink = Platform::Debug::AddSink([&](Platform::LogLevel level, std::string_view m) {
        if (level == Platform::LogLevel::Error) errors.emplace_back(m);
    });
    GeneralDataModel model;
    model.Version = 2;
    model.DataDict.Set("bad", {"12x", PlayerPrefType::Int});
    model.DataDict.Set("badf", {"?", PlayerPrefType::Float});
    model.DataDict.Set("good", {"4", PlayerPrefType::Int});
    data.ApplyLoadedModel(std::move(model));
    // The sink holds a reference to the local errors list, so it must be removed before the test
    // returns.
    Platform::Debug::RemoveSink(sink);
    EXPECT_FALSE(PlayerPrefs::HasKey("bad"));
    EXPECT_FALSE(PlayerPrefs::HasKey("badf"));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 4);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(data.IsKeyListInitialised());
}

// Migration fills gaps only. HotelLvl1 and ParkingTimer are missing from the dictionary and come
// from the store with their types, while CurrentOffer is already there and keeps the file's value
// over the store's "1_2".
TEST_F(PlayerGeneralDataTest, LegacyKeysMigrateOnceAndNeverOverrideTheDictionary) {
    PlayerPrefs::SetInt("HotelLvl1", 3);
    PlayerPrefs::SetFloat("ParkingTimer", 2.5f);
    PlayerPrefs::SetString("CurrentOffer", "1_2");
    GeneralDataModel model;
    model.DataDict.Set("CurrentOffer", {"0_-1", PlayerPrefType::String});
    model.Version = 0;
    PlayerPrefs::SetString("PlayerPrefDataVersion", "0");  // the store is current: no rewrite
    data.ApplyLoadedModel(std::move(model));

    EXPECT_EQ(data.DataDict().Find("HotelLvl1")->Data, "3");
    EXPECT_EQ(data.DataDict().Find("ParkingTimer")->Type, PlayerPrefType::Float);
    EXPECT_EQ(data.DataDict().Find("CurrentOffer")->Data, "0_-1");
    EXPECT_FALSE(data.DataDict().Contains("HotelProgress1")) << "absent from the store, nothing to take";
    // Migration asks for the file save itself, even though an owner is set; an ordinary write
    // would leave that to the owner's tick.
    EXPECT_EQ(fileSaves, 1);

    // The copied model already contains the migrated keys, so a second load finds no gap and asks
    // for no save.
    GeneralDataModel again = data.GetModel();
    PlayerGeneralData second;
    int secondSaves = 0;
    second.StartSave = [&] { ++secondSaves; };
    second.ApplyLoadedModel(std::move(again));
    EXPECT_EQ(secondSaves, 0) << "nothing new to migrate";
}

// Pins the size, both ends and the neighbours at 48 and 49. An entry added or removed ahead of
// them shifts these positions and fails the test, even if the total is made up elsewhere.
TEST(LegacyKeyTable, HoldsTheFullTableInOrder) {
    const auto& t = LegacyKeyTable();
    ASSERT_EQ(t.size(), 282u);
    EXPECT_EQ(t.front().first, "AnalyticsCountService.rwAdWatchCount");
    EXPECT_EQ(t[48].first, "ParkingTimer");
    EXPECT_EQ(t[48].second, PlayerPrefType::Float);
    EXPECT_EQ(t[49].first, "HotelLvl1");
    EXPECT_EQ(t.back().first, "OnboardingQuestIndex1");
    EXPECT_EQ(t.back().second, PlayerPrefType::Int);
}

TEST_F(PlayerGeneralDataTest, VersionMarkIsTheModelVersionPlusOneAndIsItselfAWrite) {
    GeneralDataModel model;
    model.Version = 4;
    data.ApplyLoadedModel(std::move(model));
    // Cleared after loading, so that a true value below can only come from the version mark.
    owner.trigger = false;
    // With the model at 4 the mark becomes 5, the Version the next file save will reach. Until
    // that save the store counts as newer than the file, which is what lets its values win at
    // load.
    data.HandleSavePlayerPref();
    EXPECT_EQ(PlayerPrefs::GetString("PlayerPrefDataVersion"), "5");
    EXPECT_EQ(data.GetModel().Version, 4);
    EXPECT_TRUE(owner.trigger);
    EXPECT_TRUE(data.DataDict().Contains("PlayerPrefDataVersion"));
}

TEST_F(PlayerGeneralDataTest, KeyListTextDropsEmptyParts) {
    EXPECT_TRUE(data.GetKeyList().empty());
    PlayerPrefs::SetString("KeyList", "");
    EXPECT_TRUE(data.GetKeyList().empty());
    // Splitting gives "a", an empty part, "b" and another empty part after the last semicolon;
    // only the two names remain. The list follows the stored text on each call, with no load
    // needed.
    PlayerPrefs::SetString("KeyList", "a;;b;");
    EXPECT_EQ(data.GetKeyList(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(PlayerGeneralDataTest, CheatClearEmptiesTheDictionaryButNotTheStore) {
    data.ApplyLoadedModel({});
    data.SetInt("k", 1);
    data.CheatClear();
    EXPECT_TRUE(data.DataDict().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
    // The SetInt above only marked a save with the owner, so this one file save comes from
    // CheatClear.
    EXPECT_EQ(fileSaves, 1);
}

TEST(GeneralDataModel, JsonRoundTripKeepsEntryOrderAndTypes) {
    GeneralDataModel m;
    m.Version = 12;
    m.DataDict.Set("z", {"1", PlayerPrefType::Int});
    m.DataDict.Set("a", {"text", PlayerPrefType::String});
    m.DataDict.Set("f", {"0.5", PlayerPrefType::Float});
    auto text = m.ToJson().dump();
    // The keys z, a, f are deliberately out of alphabetical order. Parsing has to use
    // ordered_json, because the plain json type sorts object keys and would give a, f, z.
    auto back = GeneralDataModel::FromJson(nlohmann::ordered_json::parse(text));
    EXPECT_EQ(back.Version, 12);
    std::vector<std::string> keys;
    for (auto& [k, v] : back.DataDict) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "f"}));
    EXPECT_EQ(back.DataDict.Find("f")->Type, PlayerPrefType::Float);
}
