/*
 * Exercises accounts, sessions, player data, statistics and injected faults through the client's
 * callback interface, with a real server in the same process. The parameterised cases run once on
 * SQLite and once on PostgreSQL. A call does not answer at once: a test passes the callbacks of a
 * Captured object, drains main-thread frames and only then looks at the value or the error. That
 * object must outlive the draining, because its callbacks point back to it. Clients built on the
 * same server share its accounts but hold separate sessions, which lets one test act as several
 * players.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {
// BackendError carries its code as a plain int, so the enum value is converted before the two are
// compared.
int Code(BackendErrorCode c) {
    return static_cast<int>(c);
}
// Adds nothing to StoreFixture, but gives these cases a suite name of their own to be instantiated
// under.
class EmbeddedBackendTest : public StoreFixture {};
}  // namespace

// Supplies the store parameter; without it the TEST_P cases below would have no store to run on.
MOORVALE_ON_EVERY_STORE(EmbeddedBackendTest);

TEST_P(EmbeddedBackendTest, CustomIdSignInFindsTheSameAccountAndSurvivesRestart) {
    Captured<LoginResult> first;
    backend->LoginWithCustomId("device-1", true, {}, first.Ok(), first.Err());
    EXPECT_EQ(first.calls, 0) << "answers arrive on the main thread, not inside the call";
    DrainFrames();
    ASSERT_TRUE(first.value);
    EXPECT_TRUE(first.value->NewlyCreated);
    EXPECT_TRUE(backend->IsClientLoggedIn());
    EXPECT_EQ(backend->CurrentPlayerId(), first.value->PlayFabId);

    // SignIn also passes true for creation, so the flag permits a new account but does not force
    // one when the id is known.
    const auto again = SignIn("device-1");
    EXPECT_EQ(again.PlayFabId, first.value->PlayFabId);
    EXPECT_FALSE(again.NewlyCreated);
    // Every sign-in here issues a fresh ticket, even for the same account and device.
    EXPECT_NE(again.SessionTicket, first.value->SessionTicket);

    Captured<LoginResult> unknown;
    // With creation off, an unknown id is an error. The count of 1 afterwards shows that the error
    // callback ran once and the success callback did not.
    backend->LoginWithCustomId("device-2", false, {}, unknown.Ok(), unknown.Err());
    DrainFrames();
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->Code, 1001);
    EXPECT_EQ(unknown.calls, 1);

    OpenServer();  // the database keeps accounts between runs
    EXPECT_EQ(SignIn("device-1").PlayFabId, first.value->PlayFabId);
}

TEST_P(EmbeddedBackendTest, EmailRegisterAndLoginKeepOnlyASaltedHash) {
    const std::string password = "Sup3rSecretPw";
    Captured<LoginResult> reg;
    backend->RegisterWithEmailAddress("Ann@Example.com", password, std::nullopt, {}, reg.Ok(), reg.Err());
    DrainFrames();
    ASSERT_TRUE(reg.value) << reg.error->Report();

    // An empty code means the sign-in must succeed and lead to the registered account.
    struct Case {
        std::string email, password;
        std::optional<int> code;
    } cases[] = {
        {"ann@example.com", password, std::nullopt},
        {"  ANN@example.com ", password, std::nullopt},
        {"ann@example.com", "sup3rsecretpw", Code(BackendErrorCode::InvalidCredentials)},
        {"ann@example.com", "", Code(BackendErrorCode::InvalidParams)},
        {"bob@example.com", password, 1001},
        {"not-an-email", password, Code(BackendErrorCode::InvalidParams)},
    };
    for (const auto& c : cases) {
        Captured<LoginResult> r;
        backend->LoginWithEmailAddress(c.email, c.password, {}, r.Ok(), r.Err());
        DrainFrames();
        if (c.code) {
            ASSERT_TRUE(r.error) << c.email;
            EXPECT_EQ(r.error->Code, *c.code) << c.email;
        } else {
            ASSERT_TRUE(r.value) << c.email;
            EXPECT_EQ(r.value->PlayFabId, reg.value->PlayFabId);
        }
    }

    Captured<LoginResult> dup;
    // Uniqueness follows the same rule as sign-in: the lower-case spelling collides with the
    // mixed-case one registered above, even with another password.
    backend->RegisterWithEmailAddress("ann@example.com", "another1", std::nullopt, {}, dup.Ok(), dup.Err());
    DrainFrames();
    ASSERT_TRUE(dup.error);
    EXPECT_EQ(dup.error->Code, 1006);

    // Neither the password nor a live session ticket is stored in the clear.
    backend.reset();
    // The client shares ownership of the server, so both pointers must be released before the
    // server is destroyed and its files are read. The answers in reg are copies and stay usable.
    server.reset();
    std::string bytes;
    if (Store() == StoreKind::Sqlite) {
        // SQLite may keep recent writes in the -wal file, so looking at the main file alone could
        // miss a leaked password. If that file is absent it adds nothing.
        for (const char* f : {"backend.db", "backend.db-wal"}) {
            std::ifstream in(_dir / f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            bytes += ss.str();
        }
    } else {
        // There is no database file at hand for PostgreSQL, so the rows of the account tables are
        // joined into one text and searched in the same way.
        auto store = OpenStore();
        for (const char* table :
             {"SELECT * FROM players", "SELECT * FROM sessions", "SELECT * FROM identities"})
            for (const auto& row : store->Query(table))
                for (const auto& v : row) bytes += BackendStore::Text(v) + "|";
    }
    // With nothing read, the two searches for secrets below would pass without proving anything.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find(password), std::string::npos);
    EXPECT_EQ(bytes.find(reg.value->SessionTicket), std::string::npos);
    // Finding the hash prefix shows that the searched bytes really include the stored credentials.
    EXPECT_NE(bytes.find("pbkdf2-sha256$"), std::string::npos);
}

TEST_P(EmbeddedBackendTest, EveryCallButSignInNeedsALiveSessionTicket) {
    const auto login = SignIn("device-1");
    int64_t now = server->NowMs();
    // The clock reads the local variable by reference, so adding to now later moves the server's
    // time without any waiting.
    server->SetClock([&now] { return now; });

    // Tries one read, one cloud function and one write, since each takes a different call through
    // the client. The argument only labels the failure message.
    auto expectRefused = [&](const char* what) {
        Captured<std::map<std::string, std::string>> td;
        backend->GetTitleData({}, td.Ok(), td.Err());
        Captured<FunctionResult> fn;
        backend->ExecuteFunction("SEIInternalWalletInfo", json::object(), fn.Ok(), fn.Err());
        Captured<Empty> stats;
        backend->UpdatePlayerStatistics({{"Score", 1}}, stats.Ok(), stats.Err());
        DrainFrames();
        // A failed ASSERT in a lambda leaves just the lambda, so the later steps of the test still
        // run.
        for (auto* e : {&td.error, &fn.error, &stats.error}) {
            ASSERT_TRUE(e->has_value()) << what;
            EXPECT_EQ((*e)->Code, Code(BackendErrorCode::NotAuthenticated)) << what;
        }
    };

    backend->ForgetSession();
    expectRefused("no ticket");
    // The player id is genuine and only the part after the dash is invented, so a server that
    // trusted the id alone would fail here.
    backend->AdoptSession(login.PlayFabId, login.PlayFabId + "-" + std::string(64, '0'));
    expectRefused("forged ticket");
    // Putting the real ticket back must work again, which shows that the refusals came from the
    // tickets and did not end the session.
    backend->AdoptSession(login.PlayFabId, login.SessionTicket);
    Captured<std::map<std::string, std::string>> ok;
    backend->GetTitleData({"Define"}, ok.Ok(), ok.Err());
    DrainFrames();
    ASSERT_TRUE(ok.value);
    EXPECT_TRUE(json::parse(ok.value->at("Define")).contains("RankNoticeURL"));
    // The lifetime is in seconds and the clock in milliseconds. Since now was read after the
    // sign-in, adding one full lifetime reaches at least the end of the session, and that instant
    // already counts as expired.
    now += server->Settings().SessionLifetimeSeconds * 1000;
    expectRefused("expired ticket");
}

TEST_P(EmbeddedBackendTest, UserDataKeepsServerOwnedKeysAwayFromTheClient) {
    SignIn("device-1");
    Captured<Empty> put;
    backend->UpdateUserData({{"BitgetAddress", "0xabc"}}, {}, put.Ok(), put.Err());
    DrainFrames();
    ASSERT_TRUE(put.value);

    // The refusal depends on the key alone: the value is a valid empty object, and the write just
    // before went through with another key.
    for (const char* key : {"MailInventory", "Storage", "SEIWalletData"}) {
        Captured<Empty> bad;
        backend->UpdateUserData({{key, "{}"}}, {}, bad.Ok(), bad.Err());
        DrainFrames();
        ASSERT_TRUE(bad.error) << key;
        EXPECT_EQ(bad.error->Code, Code(BackendErrorCode::NotAuthorized)) << key;
    }
    Captured<UserDataMap> user, readOnly;
    // An empty key list asks for everything, so the second map would reveal a client write under
    // whatever name it was stored.
    backend->GetUserData({}, user.Ok(), user.Err());
    backend->GetUserReadOnlyData({}, readOnly.Ok(), readOnly.Err());
    DrainFrames();
    ASSERT_TRUE(user.value && readOnly.value);
    EXPECT_EQ(user.value->at("BitgetAddress").Value, "0xabc");
    EXPECT_TRUE(readOnly.value->empty()) << "client writes never land in read-only data";
}

TEST_P(EmbeddedBackendTest, IdentityTokensNeedAVerifierAndLinksAreChecked) {
    Captured<LoginResult> none;
    // No verifier is registered yet, so the provider itself is refused, with a different code than
    // a bad token gets later.
    backend->LoginWithIdentityToken(IdentityProvider::Google, "token", true, {}, none.Ok(), none.Err());
    DrainFrames();
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->Code, Code(BackendErrorCode::ProviderNotConfigured));

    // Stands in for the provider's check: a token gives back its subject, as valid:g1 gives g1, or
    // nullopt when it is refused. The substr(6) drops exactly the six characters of the prefix.
    server->SetIdentityVerifier(IdentityProvider::Google,
                                [](const std::string& token) -> std::optional<std::string> {
                                    if (token.rfind("valid:", 0) == 0) return token.substr(6);
                                    return std::nullopt;
                                });
    Captured<LoginResult> bad;
    backend->LoginWithIdentityToken(IdentityProvider::Google, "forged", true, {}, bad.Ok(), bad.Err());
    Captured<LoginResult> missing;
    // The token passes the verifier, but g1 belongs to no account and creation is off, so the
    // answer is the same 1001 as for an unknown device.
    backend->LoginWithIdentityToken(IdentityProvider::Google, "valid:g1", false, {}, missing.Ok(),
                                    missing.Err());
    DrainFrames();
    EXPECT_EQ(bad.error->Code, Code(BackendErrorCode::InvalidCredentials));
    EXPECT_EQ(missing.error->Code, 1001);

    // The device account links the Google identity; a second account cannot take it without force.
    const auto device = SignIn("device-1");
    Captured<Empty> link;
    backend->LinkIdentityToken(IdentityProvider::Google, "valid:g1", false, link.Ok(), link.Err());
    DrainFrames();
    ASSERT_TRUE(link.value);
    Captured<LoginResult> google;
    // Creation is off here too. The call that failed with 1001 before the link now finds the
    // device account.
    backend->LoginWithIdentityToken(IdentityProvider::Google, "valid:g1", false, {}, google.Ok(),
                                    google.Err());
    DrainFrames();
    ASSERT_TRUE(google.value);
    EXPECT_EQ(google.value->PlayFabId, device.PlayFabId);

    // Signing in again replaces this client's session, so both link attempts below are made for
    // the device-2 account.
    SignIn("device-2");
    Captured<Empty> steal;
    backend->LinkIdentityToken(IdentityProvider::Google, "valid:g1", false, steal.Ok(), steal.Err());
    Captured<Empty> linkId;
    // Custom ids follow the same rule as provider identities: one that signs in to another account
    // cannot be claimed without force.
    backend->LinkCustomId("device-1", false, linkId.Ok(), linkId.Err());
    DrainFrames();
    EXPECT_EQ(steal.error->Code, Code(BackendErrorCode::LinkedAccountAlreadyClaimed));
    EXPECT_EQ(linkId.error->Code, Code(BackendErrorCode::LinkedAccountAlreadyClaimed));
}

// Deletion only marks the account. It can still sign in, and the tag in its profile is what tells
// the client; restoring takes the tag away.
TEST_P(EmbeddedBackendTest, DeletedTagAndAdministratorOnlyRestore) {
    CombinedInfoRequest info;
    info.GetPlayerProfile = true;
    const auto player = SignIn("device-1");
    // The fallback x makes a missing Error field fail the test. That includes a refused call, for
    // which Cloud returns an object holding only __error.
    EXPECT_EQ(Cloud("DEV_DeleteAccount", json::object()).value("Error", "x"), "");

    Captured<LoginResult> again;
    backend->LoginWithCustomId("device-1", false, info, again.Ok(), again.Err());
    DrainFrames();
    ASSERT_TRUE(again.value && again.value->InfoResultPayload.PlayerProfile);
    const auto& tags = again.value->InfoResultPayload.PlayerProfile->Tags;
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].TagValue, "title.MOORVALE.Deleted");

    // A player cannot restore accounts, not even their own.
    EXPECT_EQ(Cloud("RestoreAccount", {{"PlayFabId", player.PlayFabId}}).value("__error", 0),
              Code(BackendErrorCode::NotAuthorized));

    // A second client on the same server keeps the administrator's session apart, so backend stays
    // signed in as the player.
    EmbeddedBackend admin(server);
    const auto adminLogin = SignIn("admin-device", &admin);
    server->SetAdministrator(adminLogin.PlayFabId, true);
    // An unknown id is reported inside the function's own result, unlike the refused player above,
    // whose call failed as a whole.
    EXPECT_EQ(Cloud("RestoreAccount", {{"PlayFabId", "NOSUCHPLAYER"}}, &admin).value("Error", ""),
              "No such player");
    // The function answers to this prefixed name as well as to the plain one used above.
    EXPECT_EQ(Cloud("PROD1_RestoreAccount", {{"PlayFabId", player.PlayFabId}}, &admin).value("Error", "x"),
              "");

    // The holder still contains the earlier answer with its tag, so a failed sign-in would leave
    // the tag in place and the next check would notice.
    backend->LoginWithCustomId("device-1", false, info, again.Ok(), again.Err());
    DrainFrames();
    EXPECT_TRUE(again.value->InfoResultPayload.PlayerProfile->Tags.empty());
}

TEST_P(EmbeddedBackendTest, CombinedInfoCarriesCloudDataAndTitleData) {
    SignIn("device-1");
    // Cloud data appears once a model has been synced (the server writes read-only data).
    Captured<FunctionResult> none;
    CombinedInfoRequest info;
    info.GetUserReadOnlyData = true;
    // Nothing has been written under this key, so the reply must hold an empty map: the section is
    // present because it was requested, and the missing key is left out without an error.
    info.UserReadOnlyDataKeys = {"GeneralData"};
    info.GetTitleData = true;
    info.TitleDataKeys = {"LiveOpsConfig"};
    Captured<LoginResult> r;
    backend->LoginWithCustomId("device-1", false, info, r.Ok(), r.Err());
    DrainFrames();
    ASSERT_TRUE(r.value);
    EXPECT_TRUE(r.value->InfoResultPayload.UserReadOnlyData->empty());
    // Title data is narrowed to the keys that were named, so one key gives one entry.
    ASSERT_EQ(r.value->InfoResultPayload.TitleData->size(), 1u);
    EXPECT_TRUE(json::parse(r.value->InfoResultPayload.TitleData->at("LiveOpsConfig")).is_array());
    EXPECT_FALSE(r.value->InfoResultPayload.AccountInfo.has_value()) << "only what was asked for";
}

TEST_P(EmbeddedBackendTest, StatisticsRankPlayersHighestFirst) {
    // A statistic players may write themselves (the event boards are the server's own).
    std::vector<std::string> ids;
    // Each player needs a client of its own, because signing in on a shared one would replace the
    // previous player's session. Index i links a client to its id and its value.
    std::vector<std::unique_ptr<EmbeddedBackend>> clients;
    const int values[] = {30, 50, 10, 40, 20};
    for (int i = 0; i < 5; ++i) {
        clients.push_back(std::make_unique<EmbeddedBackend>(server));
        ids.push_back(SignIn("p" + std::to_string(i), clients.back().get()).PlayFabId);
        Captured<Empty> up;
        clients.back()->UpdatePlayerStatistics({{"WeeklyScore", values[i]}}, up.Ok(), up.Err());
        DrainFrames();
        ASSERT_TRUE(up.value);
    }
    Captured<std::vector<LeaderboardEntry>> top;
    // Sorted from the top the values are 50, 40, 30, 20, 10, and this takes the first three.
    // Positions count from zero, so the third entry, with 30, has position 2.
    clients[0]->GetLeaderboard("WeeklyScore", 0, 3, top.Ok(), top.Err());
    Captured<std::vector<LeaderboardEntry>> around;
    // The 3 is the size of the whole page and not a distance to each side, so the player lands in
    // the middle with one neighbour above and one below.
    clients[4]->GetLeaderboardAroundPlayer("WeeklyScore", 3, around.Ok(), around.Err());
    Captured<std::vector<StatisticValue>> mine;
    // An empty name list returns all statistics of the signed-in player, here the single value 10.
    clients[2]->GetPlayerStatistics({}, mine.Ok(), mine.Err());
    DrainFrames();
    ASSERT_TRUE(top.value && around.value && mine.value);
    ASSERT_EQ(top.value->size(), 3u);
    EXPECT_EQ((*top.value)[0].PlayFabId, ids[1]);
    EXPECT_EQ((*top.value)[0].StatValue, 50);
    EXPECT_EQ((*top.value)[2].Position, 2);
    // Player 4 (20) is fourth: the page around holds 30, 20, 10.
    ASSERT_EQ(around.value->size(), 3u);
    EXPECT_EQ((*around.value)[1].PlayFabId, ids[4]);
    EXPECT_EQ((*around.value)[1].Position, 3);
    ASSERT_EQ(mine.value->size(), 1u);
    EXPECT_EQ((*mine.value)[0].Value, 10);
}

TEST_P(EmbeddedBackendTest, InjectedFaultsDelayFailOrSwallowAnswers) {
    SignIn("device-1");
    FaultRule slow;
    slow.Operation = "GetTime";
    // A latency of 3 holds the answer back for three drains and delivers it on the fourth, hence
    // the three calls, the check for zero and then one more.
    slow.LatencyFrames = 3;
    // The rule is used up after one matching call, so it cannot disturb the rest of the test.
    slow.Remaining = 1;
    backend->Faults().Add(slow);
    Captured<int64_t> t;
    backend->GetTime(t.Ok(), t.Err());
    MainThread::Drain();
    MainThread::Drain();
    MainThread::Drain();
    EXPECT_EQ(t.calls, 0);
    MainThread::Drain();
    EXPECT_EQ(t.calls, 1);
    ASSERT_TRUE(t.value);

    FaultRule fail;
    fail.Operation = "MailGet";  // rules can name a function
    fail.Kind = FaultKind::Error;
    fail.Remaining = 1;
    backend->Faults().Add(fail);
    // The waiting rule names MailGet, so a call to another function must pass through it unharmed.
    EXPECT_EQ(Cloud("SEIInternalWalletInfo", json::object()).value("Error", "x"), "");
    FaultRule silent;
    silent.Operation = "SEIInternalWalletInfo";
    silent.Kind = FaultKind::NoAnswer;
    silent.Remaining = 1;
    backend->Faults().Add(silent);
    Captured<FunctionResult> lost;
    backend->ExecuteFunction("SEIInternalWalletInfo", json::object(), lost.Ok(), lost.Err());
    // Twenty frames are far more than an ordinary answer needs, so a count of zero means that
    // neither callback is coming.
    DrainFrames(20);
    EXPECT_EQ(lost.calls, 0);

    FaultRule damaged;
    damaged.Operation = "GetAccountEmailInfo";
    // A damaged answer still arrives as a success: the parsed result is null and the raw text is
    // kept beside it, so the caller has to notice the damage.
    damaged.Kind = FaultKind::Malformed;
    damaged.Remaining = 1;
    backend->Faults().Add(damaged);
    Captured<FunctionResult> bad;
    backend->ExecuteFunction("GetAccountEmailInfo", json::object(), bad.Ok(), bad.Err());
    DrainFrames();
    ASSERT_TRUE(bad.value);
    EXPECT_TRUE(bad.value->Result.is_null());
    ASSERT_TRUE(bad.value->RawResult);
    // The last argument turns exceptions off, so text that is not JSON comes back as a discarded
    // value instead of throwing.
    EXPECT_TRUE(json::parse(*bad.value->RawResult, nullptr, false).is_discarded());
}

TEST(EmbeddedBackendDatabase, AGarbageDatabaseIsMovedAsideAndANewOneServes) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("moorvale-baddb-" + std::to_string(::getpid()));
    // The directory is named after the process id, which the system can reuse, so leftovers of an
    // earlier run are cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The enclosing block closes the stream, so all the bytes are on disk before the server
        // opens the file.
        std::ofstream garbage(dir / "backend.db", std::ios::binary);
        // One repeated byte cannot form the header that a SQLite file begins with, so the file is
        // refused as a database and not merely for its tables.
        garbage << std::string(8192, '\x5a');
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);  // and the next start finds a good database, not the garbage again
        auto server = EmbeddedBackend::OpenServerAt(dir, Paths::ContentDir());
        ASSERT_TRUE(server);
        auto login = server->LoginWithCustomId("player-" + std::to_string(start), true, {});
        EXPECT_TRUE(login.Ok()) << login.Error.Message;
    }
    auto aside = dir / "backend.db.unreadable";
    EXPECT_TRUE(std::filesystem::exists(aside));
    // The full 8192 bytes must still be there, which shows that the file was moved and not
    // truncated or rebuilt.
    EXPECT_EQ(std::filesystem::file_size(aside), 8192u);
    EXPECT_FALSE(std::filesystem::exists(dir / "backend.db.unreadable.2"));
    std::filesystem::remove_all(dir);
}
