/*
 * Checks how player records are loaded, saved, queued for sync and protected when storage
 * misbehaves. A save raises the stored version, writes the file and puts the JSON in the
 * SyncManchine queue, unless the key is on the ignore list. The account record differs from the
 * others: it is not queued, its password is held in the credential store, and its failed save
 * faults the task. Damaged files and full disks are simulated with real files and folders inside
 * the fixture's directory.
 */
#include <gtest/gtest.h>

#include "kit/localization/TextLocalizer.h"
#include "kit/playerdata/CurrenciesModel.h"
#include "kit/playerdata/PlayerCurrencies.h"
#include "kit/playerdata/PlayerStatistics.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Brisko::LocalPlayerData;
using StoreTest::Await;

namespace {
class LocalPlayerDataTest : public ::testing::Test, public StoreTest::StoreFixture {};
}  // namespace

TEST_F(LocalPlayerDataTest, EmptyKeyYieldsNoneAndMissingKeyAFreshUnsavedModel) {
    // An empty key gives an empty optional, while a key with no file gives a default model at
    // version 0. Callers can thus tell a bad request from a new player.
    EXPECT_FALSE(Await(LocalPlayerData::GetPlayerData<CurrenciesModel>("")).has_value());
    auto fresh = Await(LocalPlayerData::GetPlayerData<CurrenciesModel>("Currency"));
    ASSERT_TRUE(fresh.has_value());
    EXPECT_EQ(fresh->Version, 0);
    EXPECT_FALSE(std::filesystem::exists(File("Currency"))) << "a fresh model is not written";
}

TEST_F(LocalPlayerDataTest, EachSaveRaisesTheStoredVersionAndQueuesTheLatestJson) {
    CurrenciesModel model;
    // The same model is saved three times, so the version climbs to 3. The queue is keyed by
    // record and keeps one entry, replaced by each later save.
    for (int gold : {1, 2, 3}) {
        model.Currencies["Gold"] = gold;
        Await(LocalPlayerData::UpdatePlayerData("Currency", model));
    }
    EXPECT_EQ(Stored("Currency")["Version"], 3);
    EXPECT_EQ(Stored("Currency")["Currencies"]["Gold"], 3);
    ASSERT_EQ(SyncManchine::PendingChanges().count("Currency"), 1u);
    EXPECT_EQ(nlohmann::json::parse(SyncManchine::PendingChanges().at("Currency"))["Currencies"]["Gold"], 3)
        << "the queue holds the JSON of the last save";
}

TEST_F(LocalPlayerDataTest, FreshInstallHasNoAccountAndTheAccountIsNeverQueued) {
    Await(LocalPlayerData::Init({}));
    EXPECT_EQ(LocalPlayerData::GetPlayFabId(), "");
    EXPECT_EQ(LocalPlayerData::GetLoginType(), LoginType::None);
    EXPECT_EQ(LocalPlayerData::GetPassword(), "");

    LocalPlayerData::SetAccountInfo("PF1", LoginType::Email, "cid", "a@b.c", "pw");
    // This currency save is the control: it reaches the queue, so the absence of Account there is
    // not caused by an idle queue.
    LocalPlayerData::Currencies()->UpdateCurrency(CurrencyUpdateData{"Gold", 5});
    StoreTest::Pump();
    EXPECT_EQ(Stored("Account")["PlayFabId"], "PF1");
    EXPECT_EQ(SyncManchine::PendingChanges().count("Account"), 0u);
    EXPECT_EQ(SyncManchine::PendingChanges().count("Currency"), 1u);
}

TEST_F(LocalPlayerDataTest, PasswordLivesInTheCredentialStoreNeverInTheSaveFile) {
    // An older save still holding the password in the clear.
    StoreTest::WriteFile(
        File("Account"),
        R"({"Version":4,"PlayFabId":"PF9","CustomId":"c","Email":"e@x","Password":"hunter2-old","LoginType":4})");
    // Init moves the old password out of the file: it stays readable through GetPassword, and the
    // record is written again with an empty field. That rewrite is an ordinary save, hence version
    // 4 becoming 5.
    Await(LocalPlayerData::Init({}));
    StoreTest::Pump();
    EXPECT_EQ(LocalPlayerData::GetPassword(), "hunter2-old");
    EXPECT_EQ(LocalPlayerData::GetLoginType(), LoginType::Email);
    // Searches the raw text, because a copy under some other field would go unseen if just the
    // Password field were checked.
    EXPECT_EQ(StoreTest::ReadFile(File("Account")).find("hunter2-old"), std::string::npos);
    EXPECT_EQ(Stored("Account")["Password"], "");
    EXPECT_EQ(Stored("Account")["Version"], 5);

    LocalPlayerData::SetAccountInfo("PF9", LoginType::Email, "c", "e@x", "n3w-secret");
    StoreTest::Pump();
    EXPECT_EQ(LocalPlayerData::GetPassword(), "n3w-secret");
    // Walks the whole saves folder, so leftover temporary or backup files are covered as well. The
    // credential file lies in a sibling folder and is not part of this search.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "saves"))
        EXPECT_EQ(StoreTest::ReadFile(entry.path()).find("n3w-secret"), std::string::npos) << entry.path();

    LocalPlayerData::SetAccountInfo("PF9", LoginType::CustomId, "c", "", "");
    EXPECT_EQ(LocalPlayerData::GetPassword(), "") << "an empty password removes the stored one";
}

TEST_F(LocalPlayerDataTest, UnreadableRecordsAreReportedAndLeftInPlace) {
    EngineTest::LogCapture log;
    const std::string corrupt = R"({"Version":7,"Currencies":{"Gold":)";  // truncated
    // This text parses as JSON but has a string where a number belongs, so it fails on conversion,
    // whereas the truncated one fails in the parser.
    const std::string wrongShape = R"({"Version":2,"Statistics":{"Kills":"many"}})";
    StoreTest::WriteFile(File("Currency"), corrupt);
    StoreTest::WriteFile(File("Statistic"), wrongShape);

    // Init must complete despite both bad records and go on with fresh models in memory. The
    // initial list applies to the replacement, so Gold is 100.
    Await(LocalPlayerData::Init({{"Gold", 100}}));
    EXPECT_TRUE(log.Contains("Load Data Error Currency"));
    EXPECT_TRUE(log.Contains("Load Data Error Statistic"));
    EXPECT_EQ(LocalPlayerData::Currencies()->GetCurrency("Gold"), 100) << "fresh model with the initial list";
    EXPECT_EQ(LocalPlayerData::Statistics()->GetStatistic("Kills"), 0);
    // A save started by Init would land here and destroy the player's damaged but perhaps
    // recoverable file; hence the comparison with the exact original text.
    StoreTest::Pump();
    EXPECT_EQ(StoreTest::ReadFile(File("Currency")), corrupt) << "not overwritten until a real save";
    EXPECT_EQ(StoreTest::ReadFile(File("Statistic")), wrongShape);
}

TEST_F(LocalPlayerDataTest, AFailedSaveIsToldToThePlayerOnceAndNeverEscapes) {
    std::vector<std::string> alerts;
    TestDoubles::RecordAlerts(alerts);
    EngineTest::LogCapture log;
    // A folder where the save's temporary file goes makes every write of the key fail, as a full
    // disk does.
    auto blocker = File("Currency");
    blocker += ".tmp";
    // The inner folder keeps the blocker non-empty, so a plain remove of the temporary path fails
    // too and cannot clear the way.
    auto block = [&] { std::filesystem::create_directories(blocker / "x"); };
    block();
    CurrenciesModel model;
    // Three failed saves in a row must lead to one alert. Each task still completes successfully,
    // so callers that merely await a save need no error handling.
    for (int gold : {1, 2, 3}) {
        model.Currencies["Gold"] = gold;
        auto save = LocalPlayerData::UpdatePlayerData("Currency", model);
        Await(save);
        EXPECT_TRUE(save.IsCompletedSuccessfully()) << "a full disk is an outcome, not a fault";
    }
    EXPECT_TRUE(log.Contains("Save Data Error Currency"));
    EXPECT_FALSE(log.Contains("unhandled exception"));
    const std::string told = Dask::Localization::TextLocalizer::GetString(LocalPlayerData::kSaveFailedTerm);
    EXPECT_EQ(alerts, std::vector<std::string>{told}) << "once, not at every save";

    // Once saving works again, a later failure is news again.
    std::filesystem::remove_all(blocker);
    // A successful save makes the next failure count as new. The alerts go from one after three
    // failures, through this success, to two after the next failure.
    Await(LocalPlayerData::UpdatePlayerData("Currency", model));
    EXPECT_EQ(Stored("Currency")["Currencies"]["Gold"], 3);
    block();
    Await(LocalPlayerData::UpdatePlayerData("Currency", model));
    EXPECT_EQ(alerts.size(), 2u);

    // The account record is the exception: the sign-in must hear that it is not on disk.
    auto accountBlocker = File("Account");
    accountBlocker += ".tmp";
    std::filesystem::create_directories(accountBlocker / "x");
    auto account = LocalPlayerData::SetAccountInfoAsync("PF1", LoginType::CustomId, "c", "", "");
    // Waits by hand instead of using Await, which would go on to ask the task for its result; here
    // just its completion and fault state matter. The limit of 200 keeps a stuck task from hanging
    // the run.
    for (int i = 0; i < 200 && !account.IsCompleted(); ++i) StoreTest::Pump();
    EXPECT_TRUE(account.IsFaulted());
}

TEST_F(LocalPlayerDataTest, SyncQueueHonoursTheIgnoreListAndClears) {
    CurrenciesModel model;
    SyncManchine::AddIgnoreKey("Secret");
    // A repeated key must do no harm. Below, Secret is held back by the ignore list and Currency
    // by its null model, so the queue stays empty for two separate reasons.
    SyncManchine::AddIgnoreKey("Secret");
    SyncManchine::Add("Secret", &model);
    SyncManchine::Add("Currency", nullptr);
    EXPECT_TRUE(SyncManchine::PendingChanges().empty());
    SyncManchine::Add("Currency", &model);
    EXPECT_EQ(SyncManchine::PendingChanges().size(), 1u);
    SyncManchine::ClearAll();
    EXPECT_TRUE(SyncManchine::PendingChanges().empty());
    EXPECT_TRUE(SyncManchine::IsIgnoreKey("Secret")) << "clearing keeps the ignore list";
}
