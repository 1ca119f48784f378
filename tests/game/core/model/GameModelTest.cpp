/*
 * Exercises GameModel through the static PlayerPrefs store: a test loads a model from a config,
 * changes fields or calls save methods, then reads the raw stored text or loads a second model to
 * see what was kept. The store, the model's clock and the save owner are shared statics, so the
 * fixture sets the first two before each test and clears all three afterwards. Tests that involve
 * the save lock install a fake owner, and tests about unreadable text count log lines by level.
 * Many expectations pin exact key names and stored text, so changing the storage format shows up
 * here.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/account/PlayerGeneralData.h"
#include "game/core/model/GameModel.h"
#include "platform/engine/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteKeyValueStore.h"
#include "tests/game/SeamFakes.h"
#include "tests/platform/storage/StorageTestDir.h"

using Game::Config::GameConfig;
using Game::Domain::GameModel;
using Orl::EntityType;
using Platform::PlayerPrefs;

namespace {

// The expectations below repeat these numbers: 150 and 20 for the two wallets, 8 and 5 for the
// visit counts. Changing one here means changing the tests that name it.
GameConfig TestConfig() {
    GameConfig c;
    c.DefaultCash = 150;
    c.DefaultCash2 = 20;
    c.DefaultHotel = 1;
    c.ToiletVisitsCountMax = 8;
    c.FishFootMassageVisitsCountMax = 5;
    return c;
}

// Counts the log lines of each level while alive.
struct LogCapture {
    // Handle returned by AddSink; the destructor needs it to remove this sink and no other.
    int id;
    int errors = 0;
    int exceptions = 0;
    LogCapture() {
        // The sink holds this object's address, so a capture has to stay where it was built and
        // must not be copied; a copy's destructor would also remove the sink early.
        id = Platform::Debug::AddSink([this](Platform::LogLevel level, std::string_view) {
            if (level == Platform::LogLevel::Error) ++errors;
            if (level == Platform::LogLevel::Exception) ++exceptions;
        });
    }
    ~LogCapture() { Platform::Debug::RemoveSink(id); }
};

// Gives each test an empty in-memory store, so a key missing at the start of a test really means
// it was not saved before. A test may swap in another store, as the SQLite one does.
class GameModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        Game::Domain::GameModel::Clock.Reset();
    }
    void TearDown() override {
        // Tests point SaveOwner at a FakeOwner local to the test body. Clearing it keeps the next
        // test from reaching an object that no longer exists.
        Game::Account::PlayerGeneralData::SaveOwner = nullptr;
        // A test may install a clock built on its own local variables, so the reset has to happen
        // here as well as in SetUp.
        Game::Domain::GameModel::Clock.Reset();
        PlayerPrefs::SetStore(nullptr);
    }
    GameConfig config = TestConfig();
};

// A save owner whose typed save records keys, as after the owner's set-up.
class FakeOwner : public Game::Account::ISaveOwner {
public:
    FakeOwner() { data.ApplyLoadedModel({}); }
    bool IsLockSave() const override { return lock; }
    void SetTriggerSave() override { ++triggers; }
    Game::Account::PlayerGeneralData* GetGeneralData() override { return &data; }
    Game::Account::PlayerGeneralData data;
    // Reported through IsLockSave. While it is true the model's writes are dropped, which tests
    // use to switch saving off and on midway.
    bool lock = false;
    int triggers = 0;
};

}  // namespace

TEST_F(GameModelTest, RecordSurvivesAReopenedSqliteStore) {
    StorageTestDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        // Replaces the in-memory store from SetUp, so what follows goes to a real database file.
        PlayerPrefs::SetStore(
            std::shared_ptr<Platform::KeyValueStore>(Platform::SqliteKeyValueStore::Open(file)));
        GameModel fresh = GameModel::Load(config);
        EXPECT_EQ(fresh.Cash, 150);
        EXPECT_EQ(fresh.Cash2, 20);
        EXPECT_EQ(fresh.Hotel, 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("model")) << "Load alone writes nothing";
        fresh.Save();
        // Compares the whole text, so member order and spacing are pinned as well as the values.
        EXPECT_EQ(
            PlayerPrefs::GetString("model"),
            R"({"Cash":150,"Cash2":20,"Gem":0,"Clover":0,"Hotel":1,"IsMilestoneRewardClaimed":false,"InventoryTypes":[]})");

        // Hotel has to change before MoorvaleCash is used, because that call picks the wallet by
        // the current world. In world 2 it refers to Cash2, hence 20 + 75 = 95 after reopening,
        // while Cash stays 150.
        fresh.Hotel = 2;
        fresh.MoorvaleCash() += 75;
        fresh.Gem = 7;
        fresh.Clover = 3;
        fresh.IsMilestoneRewardClaimed = true;
        fresh.InventoryTypes = {Game::Config::InventoryType::Towel};
        fresh.Save();
        fresh.SaveLvl(4);
        fresh.SavePlaceIsPurchased(GameModel::GenerateEntityID(2, EntityType::Room, 3));
        PlayerPrefs::SetStore(nullptr);  // closes the database
    }
    PlayerPrefs::SetStore(
        std::shared_ptr<Platform::KeyValueStore>(Platform::SqliteKeyValueStore::Open(file)));
    GameModel again = GameModel::Load(config);
    EXPECT_EQ(again.Cash, 150);
    EXPECT_EQ(again.Cash2, 95);
    EXPECT_EQ(again.Gem, 7);
    EXPECT_EQ(again.Clover, 3);
    EXPECT_EQ(again.Hotel, 2);
    EXPECT_TRUE(again.IsMilestoneRewardClaimed);
    EXPECT_TRUE(again.InventoryTypes.empty()) << "carried supplies never survive a load";
    EXPECT_EQ(again.LoadLvl(), 4);
    EXPECT_TRUE(again.LoadPlaceIsPurchased("Hotel2Room3"));
}

TEST_F(GameModelTest, ParsedRecordKeepsConstructorValuesForMissingMembers) {
    // Cash2 is left out, an unknown nested object is present, and InventoryTypes is a well-formed
    // array. The record still counts as readable: the unknown member is skipped and the array's
    // contents are dropped.
    PlayerPrefs::SetString("model", R"({"Cash":5,"Hotel":3,"Unknown":{"x":1},"InventoryTypes":[1,2]})");
    GameModel m = GameModel::Load(config);
    EXPECT_EQ(m.Cash, 5);
    EXPECT_EQ(m.Cash2, 0) << "a missing member is not given the configured default";
    EXPECT_EQ(m.Hotel, 3);
    EXPECT_TRUE(m.InventoryTypes.empty());
    EXPECT_EQ(&m.MoorvaleCash(), &m.Cash) << "world 3 shares world 1's wallet";
    m.Hotel = 2;
    EXPECT_EQ(&m.MoorvaleCash(), &m.Cash2);
}

TEST_F(GameModelTest, UnreadableRecordIsCopiedAsideAndSavingGoesOn) {
    // One sample per way of failing: text that is not JSON, a root that is an array or a number, a
    // string or a fraction where an integer belongs, an integer past the 32-bit range, a number
    // for a bool, and an object for an array. One bad member makes the whole record unreadable.
    const std::vector<std::string> unreadable = {
        "not json",
        "[1,2,3]",
        "42",
        R"({"Cash":"lots"})",
        R"({"Cash":99999999999})",
        R"({"IsMilestoneRewardClaimed":1})",
        R"({"InventoryTypes":{}})",
        R"({"Gem":1.5})",
    };
    for (const auto& text : unreadable) {
        SCOPED_TRACE(text);
        // Also removes the copy left by the previous pass; otherwise this pass's text would be
        // stored under a numbered name instead of "model.unreadable".
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("model", text);
        LogCapture log;
        GameModel m = GameModel::Load(config);
        EXPECT_EQ(log.exceptions, 1);
        EXPECT_TRUE(m.IsRecordUnreadable());
        EXPECT_EQ(m.Cash, 150);
        EXPECT_EQ(m.Hotel, 1);
        // The model starts from the configured 150, so the two saves give 150 + 10 + 5 = 165. Only
        // the first save makes the copy; the second finds a readable record.
        m.Cash += 10;
        m.Save();
        m.Cash += 5;
        m.Save();
        EXPECT_EQ(PlayerPrefs::GetString("model.unreadable"), text) << "the unreadable text is kept";
        EXPECT_EQ(GameModel::Load(config).Cash, 165) << "and this session's progress is saved";
        EXPECT_EQ(log.errors, 1) << "the copy is logged once";
    }

    // A second, different unreadable record later does not replace the first copy.
    PlayerPrefs::SetString("model", "second garbage");
    GameModel again = GameModel::Load(config);
    again.Save();
    // The store was last emptied at the start of the final loop pass, so the first copy is that
    // pass's text and the new one takes the ".2" name.
    EXPECT_EQ(PlayerPrefs::GetString("model.unreadable"), unreadable.back());
    EXPECT_EQ(PlayerPrefs::GetString("model.unreadable.2"), "second garbage");

    // A readable record stored meanwhile (a restored copy) needs no copy.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("model", "garbage");
    GameModel m = GameModel::Load(config);
    // The model was loaded from garbage, but by the time it saves the stored text is readable.
    // Save looks at what is stored now, makes no copy, clears the flag and writes its own 150 over
    // the 1.
    PlayerPrefs::SetString("model", R"({"Cash":1})");
    m.Save();
    EXPECT_EQ(GameModel::Load(config).Cash, 150);
    EXPECT_FALSE(m.IsRecordUnreadable());
    EXPECT_FALSE(PlayerPrefs::HasKey("model.unreadable"));
}

TEST_F(GameModelTest, QuestListsRoundTripTheirRecordsAndState) {
    GameModel m = GameModel::Load(config);
    Orl::Config::DailyQuestRecord daily;
    daily.QuestId = 4;
    // The inner quotes check that text is escaped on writing and restored on reading.
    daily.Description = "Clean \"rooms\"";
    daily.Amount = 12;
    daily.Gem = 2;
    daily.Hotel = "Hotel2";
    m.SaveDailyQuest({{daily, true, 7}, {}});
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with this text".
    EXPECT_EQ(
        PlayerPrefs::GetString("DailyQuests1").rfind(R"([{"QuestRecord":{"QuestId":4,"Description":)", 0),
        0u);
    const auto back = m.LoadDailyQuest();
    // The assertion stops the test before an empty optional or a short list is indexed.
    ASSERT_TRUE(back && back->size() == 2);
    EXPECT_EQ((*back)[0].QuestRecord.Description, daily.Description);
    EXPECT_EQ((*back)[0].QuestRecord.Hotel, "Hotel2");
    EXPECT_EQ((*back)[0].QuestRecord.Amount, 12);
    EXPECT_TRUE((*back)[0].IsClaimed);
    EXPECT_EQ((*back)[0].QuestProgress, 7);
    EXPECT_FALSE((*back)[1].IsClaimed);

    Orl::Config::OnboardingQuestRecord step;
    step.QuestId = 9;
    step.Requirement = 3;
    step.Coin = 500;
    m.SaveOnboardingQuestList({{step, false, 3}});
    const auto steps = m.LoadOnboardingQuestList();
    ASSERT_TRUE(steps && steps->size() == 1);
    EXPECT_EQ((*steps)[0].QuestRecord.Coin, 500);
    // Progress 3 meets the requirement of 3 and the quest is not yet claimed.
    EXPECT_TRUE((*steps)[0].IsClaimable());

    // Unknown members are ignored and missing ones keep their defaults; a wrong type is unreadable.
    PlayerPrefs::SetString("DailyQuests1", R"([{"QuestProgress":2,"Extra":1},{"QuestRecord":{"Gem":5}}])");
    const auto loose = m.LoadDailyQuest();
    ASSERT_TRUE(loose && loose->size() == 2);
    EXPECT_EQ((*loose)[0].QuestProgress, 2);
    EXPECT_EQ((*loose)[1].QuestRecord.Gem, 5);
    // Each sample yields no list at all, even where only one member is wrong. The failure is
    // logged at error level, whereas an unreadable model record is logged as an exception on load.
    for (const char* bad :
         {"{}", "[1]", R"([{"IsClaimed":"yes"}])", R"([{"QuestRecord":{"QuestId":"x"}}])", "[{"}) {
        SCOPED_TRACE(bad);
        PlayerPrefs::SetString("DailyQuests1", bad);
        LogCapture log;
        EXPECT_FALSE(m.LoadDailyQuest().has_value());
        EXPECT_EQ(log.errors, 1);
    }
}

TEST_F(GameModelTest, WalletArithmeticSaturates) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t value;
        // Wider than the balance, so a delta such as 2^40 arrives whole and is clamped in the
        // addition, not cut down beforehand.
        int64_t delta;
        int32_t expected;
    };
    // Results clamp only at the 32-bit limits: max - 1 plus 100 gives max, and min + 1 minus 5
    // gives min. Zero is no floor, as 5 - 10 gives -5.
    for (const Case& c : {Case{10, 5, 15}, Case{max - 1, 100, max}, Case{max, max, max},
                          Case{min + 1, -5, min}, Case{5, -10, -5}, Case{0, int64_t{1} << 40, max}}) {
        EXPECT_EQ(GameModel::SaturatingAdd(c.value, c.delta), c.expected) << c.value << " + " << c.delta;
    }
}

TEST_F(GameModelTest, PlaceIdsAndAlwaysPurchasedPlaces) {
    EXPECT_EQ(GameModel::GenerateEntityID(1, EntityType::WC, 3), "Hotel1WC3");
    EXPECT_EQ(GameModel::GenerateEntityID(12, EntityType::Area, 1), "Hotel12Area1");
    EXPECT_EQ(GameModel::GenerateEntityID(2, EntityType::TeaRoom, 0), "Hotel2TeaRoom0");
    EXPECT_EQ(GameModel::GenerateEntityID(1, EntityType::FishFootMassage, 10), "Hotel1FishFootMassage10");

    GameModel m = GameModel::Load(config);
    m.Hotel = 2;
    // Nothing has been stored for these places; the answer comes from the id and the current world
    // alone.
    EXPECT_TRUE(m.LoadPlaceIsPurchased("Hotel2Area1"));
    EXPECT_TRUE(m.LoadPlaceIsPurchased("Hotel2Room0"));
    EXPECT_FALSE(m.LoadPlaceIsPurchased("Hotel1Area1")) << "only the current world's are implied";
    PlayerPrefs::SetInt("IsPurchasedHotel1Area1", 1);
    EXPECT_TRUE(m.LoadPlaceIsPurchased("Hotel1Area1"));
    PlayerPrefs::SetInt("IsPurchasedHotel2Room5", 2);
    EXPECT_FALSE(m.LoadPlaceIsPurchased("Hotel2Room5")) << "a flag is true only when it is 1";
}

// Pins what each getter returns when its key is absent. The fallbacks differ: 1 for levels, -1 for
// some states, and the configured 8 and 5 for visit counts.
TEST_F(GameModelTest, FreshStoreDefaults) {
    GameModel m = GameModel::Load(config);
    EXPECT_EQ(m.LoadLvl(), 1);
    EXPECT_EQ(m.LoadProgress(), 0);
    EXPECT_EQ(m.LoadPoisonCount(), 1);
    EXPECT_EQ(m.LoadPetsEquipped(), -1);
    EXPECT_EQ(m.GetCurrentTutorialState(), -1);
    EXPECT_FLOAT_EQ(m.LoadProgressParking(), -1.0f);
    EXPECT_EQ(m.LoadLiveOpsLeaderboardData(), "[]");
    EXPECT_EQ(m.LoadSkillTreeLvl(), 1);
    EXPECT_EQ(m.LoadVisitsCount("Hotel1WC0_1"), 8);
    EXPECT_EQ(m.LoadFootMassageVisitsCount("Hotel1FishFootMassage0_1"), 5);
    EXPECT_EQ(m.LoadFundSaleTime(), 0);
    EXPECT_EQ(m.LoadLiveOpsOfferShowStart(), 0);
    EXPECT_EQ(m.LoadPassInitSecond(), 0);
    EXPECT_TRUE(m.GetLoadedWorldList().empty());
    EXPECT_TRUE(m.LoadUsedSeatFootMassage("Hotel1FishFootMassage0").empty());
    EXPECT_TRUE(m.GetPrestigePassiveUpgrade(1).empty());
    EXPECT_EQ(m.LoadUnlockedSkins(Orl::Config::SkinTypes::Loader), std::vector<int>{300});
    EXPECT_FALSE(m.LoadFirstTimeHasGem());
    EXPECT_EQ(m.LoadPlaceLvl("Hotel1Room2"), 0);
}

// An absent key gives an empty optional, while a saved empty list is stored as "[]" and comes back
// as a present list with no entries.
TEST_F(GameModelTest, OptionalListsTellNeverSavedFromSavedEmpty) {
    GameModel m = GameModel::Load(config);
    EXPECT_FALSE(m.LoadOnboardingQuestList().has_value());
    EXPECT_FALSE(m.LoadCopperRewardClaimData().has_value());
    m.SaveOnboardingQuestList({});
    m.SaveCopperRewardClaimData({});
    ASSERT_TRUE(m.LoadOnboardingQuestList().has_value());
    EXPECT_TRUE(m.LoadOnboardingQuestList()->empty());
    EXPECT_EQ(PlayerPrefs::GetString("OnboardingQuestList1"), "[]");
    ASSERT_TRUE(m.LoadCopperRewardClaimData().has_value());
    EXPECT_TRUE(m.LoadCopperRewardClaimData()->empty());
    m.Hotel = 2;
    EXPECT_FALSE(m.LoadOnboardingQuestList().has_value()) << "per world";

    // A stored list that does not parse starts afresh rather than failing the caller.
    PlayerPrefs::SetString("ClaimedDailyAttendanceMilestone", "[1,");
    LogCapture log;
    EXPECT_FALSE(m.LoadClaimedDailyAttendanceMilestone().has_value());
    EXPECT_EQ(log.errors, 1);
    m.SaveClaimedDailyAttendanceMilestone({3, 7});
    EXPECT_EQ(PlayerPrefs::GetString("ClaimedDailyAttendanceMilestone"), "[3,7]");

    // The repeated 2 is ignored and the order of first insertion is kept, giving [2,1].
    m.AddLoadedWorldList(2);
    m.AddLoadedWorldList(1);
    m.AddLoadedWorldList(2);
    EXPECT_EQ(PlayerPrefs::GetString("LoadedWorldList"), "[2,1]");
    m.AddPrestigePassiveUpgrade(1, Orl::UpgradeType::HireBlogger);
    m.AddPrestigePassiveUpgrade(1, Orl::UpgradeType::HireBlogger);
    EXPECT_EQ(PlayerPrefs::GetString("PrestigePassiveUpgrade1"), R"(["HireBlogger"])");
}

TEST_F(GameModelTest, SkinsUnlockAndWear) {
    GameModel m = GameModel::Load(config);
    std::vector<int> changes;
    m.SkinChanged = [&](Game::Level::Unit::SkinName s) { changes.push_back(static_cast<int>(s)); };

    // This read also writes: with nothing stored, it returns the default skin and records it, as
    // the next line shows.
    EXPECT_EQ(m.LoadCurrentSkins(Orl::Config::SkinTypes::Cleaner), 100);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentSkins"), "0_100");
    m.SaveCurrentSkins(102);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentSkins"), "0_102");
    m.SaveCurrentSkins(12345);  // no such skin
    // One entry means that neither storing the default during the read nor the rejected 12345
    // called SkinChanged.
    EXPECT_EQ(changes, std::vector<int>{102});

    // The stored list begins with the default skin 100. The repeated 101 is added once and 199
    // leaves no trace.
    m.UnlockSkins(101);
    m.UnlockSkins(101);
    m.UnlockSkins(199);
    EXPECT_EQ(PlayerPrefs::GetString("CleanerSkins"), "100_101");
    EXPECT_EQ(GameModel::SkinsKey(static_cast<Orl::Config::SkinTypes>(400)), "400Skins")
        << "the special family is keyed by its number";
    m.UnlockSkins(400);
    EXPECT_FALSE(PlayerPrefs::HasKey("400Skins")) << "a family's default skin is always owned";
}

TEST_F(GameModelTest, UnreadableRecordIsNotWrittenOverWhileItsCopyIsDropped) {
    FakeOwner owner;
    Game::Account::PlayerGeneralData::SaveOwner = &owner;
    PlayerPrefs::SetString("model", "garbage");
    GameModel m = GameModel::Load(config);
    // Locked only after the load. The copy cannot be stored now, so Save must leave the garbage in
    // place; writing over it would lose the only text there is.
    owner.lock = true;
    m.Cash = 7;
    m.Save();
    EXPECT_EQ(PlayerPrefs::GetString("model"), "garbage");
    EXPECT_TRUE(m.IsRecordUnreadable());

    owner.lock = false;
    // With writes allowed, the copy is stored and then the record is replaced. Cash is still 7
    // because the blocked save left the model's own fields alone.
    m.Save();
    EXPECT_EQ(PlayerPrefs::GetString("model.unreadable"), "garbage");
    ASSERT_NE(owner.data.DataDict().Find("model.unreadable"), nullptr)
        << "the copy reaches the save file too";
    EXPECT_EQ(GameModel::Load(config).Cash, 7);
}

TEST_F(GameModelTest, WritesGoThroughTheOwnersTypedSaveAndObeyItsLock) {
    FakeOwner owner;
    Game::Account::PlayerGeneralData::SaveOwner = &owner;
    GameModel m = GameModel::Load(config);
    m.Save();
    m.SaveProgress(12);
    ASSERT_NE(owner.data.DataDict().Find("model"), nullptr);
    // The typed save holds the number as text, under a key ending in the world's number.
    EXPECT_EQ(owner.data.DataDict().Find("HotelProgress1")->Data, "12");
    EXPECT_GT(owner.triggers, 0);

    owner.lock = true;
    m.SaveProgress(99);
    m.Cash = 1;
    m.Save();
    EXPECT_EQ(m.LoadProgress(), 12) << "a locked save drops the write";
    // The stored record is still the one saved before the lock, with the configured 150; Cash = 1
    // exists only in m.
    EXPECT_EQ(GameModel::Load(config).Cash, 150);
}

TEST_F(GameModelTest, ResetWorldClearsOnlyThatWorldsPlaceKeys) {
    FakeOwner owner;
    Game::Account::PlayerGeneralData::SaveOwner = &owner;
    GameModel m = GameModel::Load(config);
    m.Cash = 500;
    m.Cash2 = 600;
    m.SaveLvl(5);
    m.SaveProgress(40);
    // "Hotel10Room4" begins with "Hotel1", so clearing keys by that bare prefix would wipe world
    // 10 too.
    for (const char* id : {"Hotel1Room4", "Hotel2Room4", "Hotel10Room4"}) {
        m.SavePlaceIsPurchased(id);
        m.SavePlaceLvl(id, 3);
        m.SavePlaceCash(id, 70);
        m.SavePlacePurchaseProgress(id, "1_2");
    }
    m.SaveVisitsCount("Hotel1WC0_2", 1);
    m.SaveVisitsCount("Hotel1FishFootMassage0_1", 1);
    m.SetIdleCash(1, 900);
    m.SetPrestigeResetTimes(1, 1);

    m.ResetWorld(1);
    // The reset wallet goes to 0, not to the configured 150, and the other world's wallet is
    // untouched.
    EXPECT_EQ(m.Cash, 0);
    EXPECT_EQ(m.Cash2, 600);
    EXPECT_EQ(m.LoadLvl(), 1);
    EXPECT_EQ(m.LoadProgress(), 0);
    EXPECT_FALSE(m.LoadPlaceIsPurchased("Hotel1Room4"));
    EXPECT_EQ(m.LoadPlaceLvl("Hotel1Room4"), 0);
    EXPECT_EQ(m.LoadPlaceCash("Hotel1Room4"), 0);
    EXPECT_EQ(m.LoadPlacePurchaseProgress("Hotel1Room4"), "");
    EXPECT_TRUE(m.LoadPlaceIsPurchased("Hotel2Room4"));
    EXPECT_EQ(m.LoadPlaceLvl("Hotel10Room4"), 3) << "world 10 is not world 1";
    // With their keys gone, visit counts fall back to the configured 8 and 5, not to 0.
    EXPECT_EQ(m.LoadVisitsCount("Hotel1WC0_2"), 8);
    EXPECT_EQ(m.LoadFootMassageVisitsCount("Hotel1FishFootMassage0_1"), 5);
    // Idle cash and the prestige reset count belong to world 1 but survive its reset.
    EXPECT_EQ(m.GetIdleCash(1), 900);
    EXPECT_EQ(m.GetPrestigeResetTimes(1), 1);
    // Room 0 of the current world counts as purchased without a stored flag, so a reset cannot
    // take it away.
    EXPECT_TRUE(m.LoadPlaceIsPurchased("Hotel1Room0"));
    EXPECT_EQ(GameModel::Load(config).Cash, 0) << "the record was saved";
}

TEST_F(GameModelTest, PassDatesUse64BitSeconds) {
    GameModel m = GameModel::Load(config);
    const int64_t year2100 = 4102444800;  // past the 32-bit second range
    Game::Domain::GameModel::Clock.Set(SeamFakes::Clock([&] { return year2100 + 3600; }));
    m.SavePassInitDate();
    // Whole days since the epoch: 4102444800 / 86400 = 47482, and the extra hour is dropped. The
    // seconds value keeps that hour.
    EXPECT_EQ(m.LoadPassInitDate(), 47482);
    EXPECT_EQ(m.LoadPassInitSecond(), year2100 + 3600);
    m.SavePassPremiumPurchased(true);
    EXPECT_EQ(PlayerPrefs::GetString("MoorvalePassPremiumPurchasedLog"), ";4102448400_4102448400");
    // Day numbers round down, not toward zero: one second before the epoch belongs to day -1.
    EXPECT_EQ(GameModel::DayNumber(-1), -1);
    EXPECT_EQ(m.LoadEndlessOfferEndTime().size(), 0u);
    // The text is split at underscores. The empty part and the "x" are skipped, which leaves two
    // numbers.
    m.SaveEndlessOfferEndTime("4102444800__x_5");
    EXPECT_EQ(m.LoadEndlessOfferEndTime(), (std::vector<int64_t>{year2100, 5}));
    // A negative count is refused and nothing is stored, so the next read still gives the default
    // 1.
    EXPECT_FALSE(m.SavePoisonCount(-1));
    EXPECT_EQ(m.LoadPoisonCount(), 1);
}
