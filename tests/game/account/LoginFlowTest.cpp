/*
 * Runs sign-in and account switching against an in-process server, then looks at what the device
 * and the server hold afterwards. The fixture builds a fresh manager per test; its helpers seed a
 * cloud account on the server, sign the device in to an account of its own, plant network faults
 * and check that local data and locks are as they should be. Local data is marked with Gold =
 * "local" and cloud data with "cloud", so one string shows whose save won. The later tests cover
 * the deferred sign-in, secrets in the log, and grants applied while no game is running.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/account/PlayerDataManager.h"
#include "game/core/model/GameModel.h"
#include "game/states/GamePlayState.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RunSummary.h"
#include "server/backend/EmbeddedBackend.h"
#include "server/backend/FunctionHost.h"
#include "tests/game/account/PlayerDataManagerSupport.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"
#include "tests/kit/utils/ScriptedClock.h"

using namespace ApiTest;
using namespace Platform::Backend;
using namespace Server::Backend;
using Brisko::LocalPlayerData::LocalPlayerData;
using Brisko::LocalPlayerData::LoginType;
using Brisko::LocalPlayerData::SyncManchine;
using Game::Account::LoginStatus;
using Game::Account::PlayerDataManager;
using Platform::PlayerPrefs;
using json = nlohmann::json;

namespace {

// localId and reloads carry the state between the helpers: SignInLocally fills the first, and the
// manager's ReloadLevel callback counts the second.
class LoginFlowTest : public ApiFixture, public StoreTest::StoreFixture {
protected:
    // Preferences, dialogs, the player data manager and the running game are static state that
    // outlives a test. They are replaced before the manager is created and Setup runs, or an
    // account or Gold value from an earlier test could decide this one's result.
    void SetUp() override {
        ApiFixture::SetUp();
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        StoreTest::StoreFixture::Reset();
        Dask::UI::UIManager::ResetForTests();
        PlayerDataManager::ResetForTests();
        Game::States::GamePlayState::gameManager.reset();
        // Reloading the level is replaced by a counter, so a test can tell that a reload was asked
        // for without loading anything.
        manager = AccountTest::CreatePlayerDataManager(
            [this](PlayerDataManager& m) { m.ReloadLevel = [this] { ++reloads; }; });
        Await(manager->Setup());
    }
    // Stopping the player data runs frames, so it comes before the base fixture is torn down.
    void TearDown() override {
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        ApiFixture::TearDown();
    }

    // An account whose cloud copy holds a typed save with Gold = "cloud" and a currency model.
    std::string MakeCloudAccount(const std::string& customId) {
        auto login = server->LoginWithCustomId(customId, true, {});
        EXPECT_TRUE(login.Ok());
        const json general = {{"Version", 7}, {"DataDict", {{"Gold", {{"Data", "cloud"}, {"Type", 2}}}}}};
        const json currency = {{"Version", 4}, {"Currencies", json::object()}};
        // The save goes in through the same sync function the client's models use, sent with the
        // new account's ticket, and not by writing server storage directly.
        auto r = server->ExecuteFunction(
            login.Value->SessionTicket, "SyncModelAzure",
            {{"DctLocalModels", {{"GeneralData", general.dump()}, {"Currency", currency.dump()}}}},
            FunctionRoad::Host);
        EXPECT_TRUE(r.Ok());
        server->ExecuteFunction(login.Value->SessionTicket, "SyncModelAzure",
                                {{"DctLocalModels", json::object()}}, FunctionRoad::Host);
        return login.Value->PlayFabId;
    }
    // What the server holds of an account's typed save.
    json CloudGeneralData(const std::string& customId) {
        // The account must exist already: false means the login does not create one, and the
        // ticket is then read without a check.
        auto login = server->LoginWithCustomId(customId, false, {});
        auto data = server->GetUserData(login.Value->SessionTicket, DataScope::ReadOnly, {"GeneralData"});
        // With no typed save the result is a JSON null. Indexing that by key gives null again, so
        // a comparison with "cloud" fails as an ordinary expectation, while get<int64_t>() on it
        // throws.
        if (!data.Ok() || !data.Value->count("GeneralData")) return nullptr;
        return json::parse(data.Value->at("GeneralData").Value);
    }
    // This device signed in to its own account, with Gold = "local" in its typed save.
    void SignInLocally() {
        ASSERT_EQ(Await(manager->LoginWithCustomId("local-device")), LoginStatus::Success);
        manager->GeneralData->SetString("Gold", "local");
        // The save is awaited so that Gold = "local" is written before a test starts to disturb
        // it.
        Await(manager->GeneralData->HandleSaveFile());
        localId = LocalPlayerData::GetPlayFabId();
        ASSERT_FALSE(localId.empty());
    }
    // Needs SignInLocally first, since localId is what it compares with. It checks the live
    // values, then pumps the store and checks the stored files too, because a switch could leave
    // memory right and still write the wrong account to disk.
    void ExpectLocalDataKept(const char* what) {
        EXPECT_EQ(PlayerPrefs::GetString("Gold"), "local") << what;
        EXPECT_EQ(LocalPlayerData::GetPlayFabId(), localId) << what;
        StoreTest::Pump();
        EXPECT_EQ(Stored("GeneralData")["DataDict"]["Gold"]["Data"], "local") << what;
        EXPECT_EQ(Stored("Account")["PlayFabId"], localId) << what;
        EXPECT_EQ(reloads, 0) << what;
    }
    void ExpectUnlocked(const char* what) {
        EXPECT_FALSE(manager->LockSave) << what;
        EXPECT_FALSE(SyncManchine::LockSync) << what;
    }
    // host picks the function host's faults, otherwise the backend's. The rule is good for one
    // call, so a retry of the same operation gets through.
    void AddFault(bool host, const char* op, FaultKind kind) {
        FaultRule r;
        r.Operation = op;
        r.Kind = kind;
        r.Remaining = 1;
        (host ? BackendServices::Host()->Faults() : BackendServices::Backend()->Faults()).Add(r);
    }

    PlayerDataManager* manager = nullptr;
    std::string localId;
    int reloads = 0;
};

}  // namespace

// Gold is set before the first sign-in and must survive both: signing in to a new or unchanged
// account is no switch, so nothing is replaced and no reload is asked for.
TEST_F(LoginFlowTest, ANewDeviceSignsInWithItsOwnIdAndAgainToTheSameAccount) {
    manager->GeneralData->SetString("Gold", "local");
    ASSERT_EQ(Await(manager->TryAutoLogin()), LoginStatus::Success);
    const auto id = LocalPlayerData::GetPlayFabId();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(LocalPlayerData::GetLoginType(), LoginType::CustomId);
    EXPECT_EQ(Platform::RunSummary::Get("player"), id);
    EXPECT_FALSE(manager->NeedReloadGame);
    EXPECT_TRUE(SyncManchine::CanSync());
    ExpectUnlocked("first");

    ASSERT_EQ(Await(manager->TryAutoLogin()), LoginStatus::Success);
    EXPECT_EQ(LocalPlayerData::GetPlayFabId(), id);
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "local");
    EXPECT_EQ(reloads, 0);

    manager->SignInNewDevice = false;  // the strict start-up: only a stored account signs in
    // Forgetting the account leaves the strict start-up with nothing stored to sign in with, where
    // the default setting above made a new account.
    LocalPlayerData::ResetForTests();
    EXPECT_EQ(Await(manager->TryAutoLogin()), LoginStatus::Error);
}

// Switching to an account with cloud data, with the network failing at each step on either road.
TEST_F(LoginFlowTest, AnAccountSwitchThatFailsAnywhereLosesNothing) {
    const std::string cloudId = MakeCloudAccount("cloud-device");
    SignInLocally();
    struct Case {
        const char* name;
        bool host;
        const char* op;
        FaultKind kind;
    } cases[] = {
        {"cloud read refused", false, "GetUserReadOnlyData", FaultKind::Error},
        {"cloud read unanswered", false, "GetUserReadOnlyData", FaultKind::NoAnswer},
    };
    for (const auto& c : cases) {
        // The fault hits the read of the cloud data, not the login, so the switch fails when the
        // other account has already accepted the sign-in.
        AddFault(c.host, c.op, c.kind);
        EXPECT_EQ(Await(manager->LoginWithCustomId("cloud-device")), LoginStatus::Error) << c.name;
        ExpectLocalDataKept(c.name);
        ExpectUnlocked(c.name);
        EXPECT_TRUE(APIManager::CurrentPlayFabId().empty())
            << c.name << ": the other account is not left signed in";
        EXPECT_EQ(CloudGeneralData("cloud-device")["DataDict"]["Gold"]["Data"], "cloud") << c.name;
        // A rule that was not used up would otherwise strike in the next case.
        BackendServices::Backend()->Faults().Clear();
    }

    // The sign-in itself fails: the warning, which holds no lock, then the retry's own result.
    std::function<void()> close;
    auto dialogs = std::make_shared<TestDoubles::RecordingDialogs>();
    // The box's close callback is kept instead of being run, which holds the sign-in at the
    // warning until the test plays the player's part.
    dialogs->onMessageBox = [&](Dask::UI::MessageBoxRequest r) { close = r.OnClosed; };
    Dask::UI::UIManager::Dialogs.Set(dialogs);
    AddFault(false, "LoginWithCustomId", FaultKind::Error);
    auto signIn = manager->LoginWithCustomId("cloud-device");
    // The sign-in cannot be awaited here, as it waits for the box to be closed. Frames are run
    // until the box appears, 50 at most, so a missing warning fails the test instead of hanging
    // it.
    for (int i = 0; i < 50 && !close; ++i) Frames(1);
    ASSERT_TRUE(close) << "the offline warning is shown";
    ExpectUnlocked("while the warning waits for the player");
    ExpectLocalDataKept("while the warning waits for the player");
    // The retry signs in to the stored account, this device's own.
    close();
    // Success here is not a switch: cloud-device was asked for, but the account id checked next is
    // still the local one.
    EXPECT_EQ(Await(signIn), LoginStatus::Success) << "the retried result is returned";
    EXPECT_EQ(LocalPlayerData::GetPlayFabId(), localId);
    ExpectUnlocked("after the retry");

    // The sync after the switch fails: the cloud data is in place, and what was sent was no
    // emptied model: the server keeps its copy.
    AddFault(true, "SyncModelAzure", FaultKind::Error);
    EXPECT_EQ(Await(manager->LoginWithCustomId("cloud-device")), LoginStatus::Success);
    EXPECT_TRUE(manager->NeedReloadGame);
    EXPECT_EQ(LocalPlayerData::GetPlayFabId(), cloudId);
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "cloud");
    EXPECT_EQ(CloudGeneralData("cloud-device")["DataDict"]["Gold"]["Data"], "cloud");
    // The seeded save had version 7, so a lower number would mean the server's copy had been
    // replaced by an older or emptied model.
    EXPECT_GE(CloudGeneralData("cloud-device")["Version"].get<int64_t>(), 7);
    ExpectUnlocked("after the switch");
    StoreTest::Pump();
    EXPECT_EQ(Stored("Account")["PlayFabId"], cloudId);
    EXPECT_FALSE(fs->ExistsNow("IncomingGeneralData")) << "nothing staged is left behind";
}

TEST_F(LoginFlowTest, TheDeferredSignInOutlivesItsStateAndReloadsAfterASwitch) {
    MakeCloudAccount("cloud-device");
    SignInLocally();
    // The device now holds the cloud account's custom id as its own.
    LocalPlayerData::SetAccountInfo(localId, LoginType::CustomId, "cloud-device", "", "");
    StoreTest::Pump();
    Platform::Async::CancellationScope state;
    Platform::Async::Task<void> deferred;
    {
        // The state's token is current only inside this block, while the deferred sign-in starts,
        // just as it would be when a game state starts it. A task tied to that token would die at
        // the Cancel below.
        Platform::Async::CancellationToken::Use use(state.Token());
        // The stored account id is still the local one while the custom id belongs to the cloud
        // account, so this sign-in lands on a different account and counts as a switch.
        deferred = manager->HandleLoginDeferred();
    }
    state.Cancel();  // the initialise state ends at once
    Await(deferred);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(PlayerPrefs::GetString("Gold"), "cloud");
}

TEST_F(LoginFlowTest, AWholeSignedInSessionLogsNoSecret) {
    // Capturing starts before the registration, so the lines of the whole session are searched at
    // the end.
    AllLogs logs;
    const std::string password = "Pa55-word-never-logged";
    auto reg = server->RegisterWithEmailAddress("who@example.com", password, std::nullopt, {});
    ASSERT_TRUE(reg.Ok());
    LocalPlayerData::SetAccountInfo("", LoginType::Email, "", "who@example.com", password);
    StoreTest::Pump();
    ASSERT_EQ(Await(manager->TryAutoLogin()), LoginStatus::Success);
    manager->GeneralData->SetString("Gold", "x");
    SyncManchine::Clock.Set(TestDoubles::ClockAt([] { return int64_t{1'800'000'000'000}; }));
    Await(SyncManchine::Sync());
    manager->OnApplicationPause(true);
    // The pause's file save and sync send reach their answers.
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        StoreTest::Pump();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    const std::string ticket = APIManager::SessionTicket();
    // An empty ticket would make the search below prove nothing.
    ASSERT_FALSE(ticket.empty());
    for (const std::string& secret : {password, ticket, std::string(BackendTest::kPayloadKey)})
        EXPECT_FALSE(logs.Mentions(secret)) << "a secret reached the log";
}

// ---- grants ------------------------------------------------------------------------------------

TEST_F(LoginFlowTest, GrantsOutsidePlayGoWholeToTheSavedModel) {
    // SetUp cleared the running game, so the amounts have to reach the saved model, which is
    // loaded afresh below to check them.
    manager->UpdateModifiers(json{{"AddCoin", 5'000'000'000LL},
                                  {"AddGem", 10},
                                  {"AddClover", -5},
                                  {"AddTicketSilverGold", 3},
                                  {"AddPass", 1},
                                  {"Storage", {{"Pets", {2, 4}}}},
                                  {"Currencies", {{"Gold", 9}}}},
                             "MailClaimReward");
    const Game::Config::GameConfig config{};
    auto model = Game::Domain::GameModel::Load(config);
    // 5,000,000,000 is above the 32-bit limit of 2,147,483,647; cut to 32 bits it would have
    // become 705,032,704.
    EXPECT_EQ(model.Cash, INT32_MAX) << "a 64-bit amount fills the wallet instead of wrapping";
    EXPECT_EQ(model.Gem, 10);
    // Taking 5 from an empty balance leaves 0, not a negative count.
    EXPECT_EQ(model.Clover, 0);
    // The 3 selects ticket 3 in both silver and gold. It is not an amount, so ticket 1 stays
    // unset.
    EXPECT_TRUE(model.LoadSilverTicket(3));
    EXPECT_TRUE(model.LoadGoldTicket(3));
    EXPECT_FALSE(model.LoadSilverTicket(1));
    EXPECT_TRUE(model.LoadPassPremiumPurchased());
    ASSERT_TRUE(manager->Storage.Pets.has_value());
    EXPECT_EQ(*manager->Storage.Pets, (std::vector<int32_t>{2, 4}));

    // A record that cannot be taken whole changes nothing at all.
    const json refused[] = {
        {{"AddGem", 5}, {"AddCoin", "lots"}, {"Storage", {{"Pets", {1}}}}},
        {{"AddGem", 5}, {"AddTicketGold", 5'000'000'000LL}, {"Storage", {{"Pets", {1}}}}},
        {{"AddGem", 5}, {"MailInventory", {{"Mails", 3}}}},
    };
    // The records pair a valid AddGem of 5 with one bad part: text for a number, a ticket number
    // too big for 32 bits, or a number where mails belong. A gem count of 15, or Pets holding 1,
    // would show that the good part was applied before the bad one was found. Unlike coins, the
    // oversized ticket is refused, not capped.
    for (const auto& r : refused) {
        AllLogs logs;
        // Throwing and returning are both accepted; what counts is the unchanged state and a
        // single logged error.
        try {
            manager->UpdateModifiers(r, "x");
        } catch (const std::exception&) {
        }
        EXPECT_EQ(Game::Domain::GameModel::Load(config).Gem, 10) << r.dump();
        EXPECT_EQ(*manager->Storage.Pets, (std::vector<int32_t>{2, 4})) << r.dump();
        EXPECT_EQ(logs.Count(Platform::LogLevel::Error, "Error modifier"), 1) << r.dump();
    }
}
