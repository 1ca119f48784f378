/*
 * Calls the game's web functions as a client would and checks that the server, not the caller,
 * decides quest progress, points, referrals and e-mail confirmation. Most tests sign in, send JSON
 * through Cloud and read the wallet or account data in the answer; the log test goes over HTTP to
 * a FunctionHost instead. Calls on the backend client answer through Captured callbacks, so
 * DrainFrames has to run before their values are read. Steps within a test build on each other,
 * since wallet, outbox and clock carry over from one call to the next.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <limits>
#include <mutex>

#include "platform/engine/Log.h"
#include "platform/text/Crypto.h"
#include "server/backend/FunctionHost.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {
class GameFunctionsTest : public StoreFixture {};

// Returns a copy of the first entry with this ID, or null if there is none. Indexing that null
// with "Progress" gives null again, so a missing quest fails the comparison instead of throwing.
// The wallet itself must hold Quest and List, because a const json cannot create missing keys.
json QuestEntry(const json& wallet, int id) {
    for (const auto& e : wallet["Quest"]["List"])
        if (e["ID"] == id) return e;
    return nullptr;
}
}  // namespace

MOORVALE_ON_EVERY_STORE(GameFunctionsTest);

TEST_P(GameFunctionsTest, QuestProgressIsCheckedAndRewardsAreClaimedOnce) {
    const auto me = SignIn("device-1");
    int64_t now = server->NowMs();
    // The clock reads now by reference, so adding to now later in the test moves the server's time
    // without waiting.
    server->SetClock([&now] { return now; });

    auto report = [&](json list) { return Cloud("SEIQuestComplete", {{"ProgressList", std::move(list)}}); };
    // World 1 at level 5 in the save the server has: its upgrade quest is read from there.
    const json save{{"Version", 1}, {"DataDict", {{"HotelLvl1", {{"Data", "5"}, {"Type", 0}}}}}};
    // The save travels as text inside the request, hence the dump. This call goes straight to the
    // server on the Host road with the session ticket, while the quest reports go through the
    // client.
    ASSERT_TRUE(server
                    ->ExecuteFunction(me.SessionTicket, "SyncModelAzure",
                                      {{"DctLocalModels", {{"GeneralData", save.dump()}}}},
                                      Server::Backend::FunctionRoad::Host)
                    .Ok());
    // Social quest: only a report that reaches the target counts. Play time: a minute per minute.
    auto r = report(json::array({{{"ID", 1}, {"Progress", 1}, {"Claim", false}},
                                 {{"ID", 14}, {"Progress", 15}, {"Claim", false}},
                                 {{"ID", 15}, {"Progress", 5}, {"Claim", false}},
                                 {{"ID", 9}, {"Progress", 3}, {"Claim", false}},
                                 {{"ID", 7}, {"Progress", 1}, {"Claim", false}},
                                 {{"ID", 13}, {"Progress", 50}, {"Claim", false}}}));
    // Stops here if the wallet is missing, as QuestEntry below depends on it.
    ASSERT_TRUE(r.contains("SEIWalletData")) << r.dump();
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 1)["Progress"], 1);
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 14)["Progress"], 1) << "15 minutes cannot pass in one report";
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 15)["Progress"], 3) << "capped at the target";
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 9)["Progress"], 0) << "invites are counted by the server";
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 7)["Progress"], 0)
        << "no login e-mail: the link is the server's to see";
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 13)["Progress"], 5) << "no more than the day's daily quests";
    // No entry asked for a claim, so the key is left out altogether, even though quests 1 and 15
    // are finished.
    EXPECT_FALSE(r.contains("TotalQuestComplete"));

    // Five minutes in milliseconds. Quest 14 stood at 1, so the report of 15 is granted 1 + 5 = 6.
    now += 5 * 60000;
    r = report(json::array({{{"ID", 14}, {"Progress", 15}, {"Claim", false}}}));
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 14)["Progress"], 6);

    // Claims: only finished quests, each once; points are credited on the server.
    r = report(json::array({{{"ID", 1}, {"Progress", 1}, {"Claim", true}},
                            {{"ID", 14}, {"Progress", 6}, {"Claim", true}},
                            {{"ID", 15}, {"Progress", 3}, {"Claim", true}},
                            {{"ID", 7}, {"Progress", 1}, {"Claim", true}}}));
    // Quest 14 is only at 6 and quest 7 still at 0, so their claims are passed over without
    // spoiling the others in the same report.
    EXPECT_EQ(r["TotalQuestComplete"], json::array({1, 15}));
    EXPECT_DOUBLE_EQ(r["SEIWalletData"]["Points"]["OSKREL"].get<double>(), 0.5 + 3.0);
    r = report(json::array({{{"ID", 1}, {"Progress", 1}, {"Claim", true}}}));
    // A repeated claim is no error: the answer just lists no completed quest, and the points stay
    // at 3.5.
    EXPECT_FALSE(r.contains("TotalQuestComplete"));
    EXPECT_DOUBLE_EQ(r["SEIWalletData"]["Points"]["OSKREL"].get<double>(), 3.5);

    // A new UTC day starts the daily quests again; the daily login is the server's.
    now += 24LL * 3600 * 1000;
    SignIn("device-1");  // yesterday's session has run out
    // Only reads the wallet and reports nothing, so both the reset of quest 14 and the login
    // counted in quest 6 are the server's own doing.
    auto wallet = Cloud("SEIInternalWalletInfo", json::object())["SEIWalletData"];
    EXPECT_EQ(QuestEntry(wallet, 14)["Progress"], 0);
    EXPECT_EQ(QuestEntry(wallet, 6)["Progress"], 1);
    EXPECT_EQ(QuestEntry(wallet, 1)["Claimed"], true) << "one-off quests stay claimed";
}

TEST_P(GameFunctionsTest, ReferralCodesAreCheckedAndCreditBothSides) {
    // A second client on the same server, so both players live in one store and each can be asked
    // for their own wallet.
    EmbeddedBackend friendClient(server);
    const auto referrer = SignIn("friend", &friendClient);
    const auto me = SignIn("device-1");

    EXPECT_EQ(Cloud("SEIReferralConfirm", {{"ReferralCode", "NOPE"}})["ErrorKey"], "txtReferralInvalid");
    // A referral code is simply a player's PlayFabId, which is why one's own ID is a known code
    // and gets its own error key.
    EXPECT_EQ(Cloud("SEIReferralConfirm", {{"ReferralCode", me.PlayFabId}})["ErrorKey"], "txtReferralSelf");
    // The two refused codes above have used nothing up: the first valid one still counts. After it
    // even the same code is refused, as a player has one referrer.
    auto ok = Cloud("SEIReferralConfirm", {{"ReferralCode", referrer.PlayFabId}});
    EXPECT_EQ(ok["ErrorKey"], "");
    EXPECT_EQ(ok["SEIWalletData"]["Referrer"], referrer.PlayFabId);
    EXPECT_DOUBLE_EQ(ok["SEIWalletData"]["Points"]["OSKREL"].get<double>(), 5.0);
    EXPECT_EQ(Cloud("SEIReferralConfirm", {{"ReferralCode", referrer.PlayFabId}})["ErrorKey"],
              "txtReferralAlready");

    // Read through the friend's client, since the other side of the referral is in the referrer's
    // wallet. Quest 9 counts the invite here, while a player's own report leaves it at 0.
    auto theirs = Cloud("SEIInternalWalletInfo", json::object(), &friendClient)["SEIWalletData"];
    ASSERT_EQ(theirs["Referees"].size(), 1u);
    EXPECT_EQ(theirs["Referees"][0]["ID"], me.PlayFabId);
    EXPECT_EQ(QuestEntry(theirs, 9)["Progress"], 1);

    Captured<Empty> contact;
    backend->AddOrUpdateContactEmail("me@example.com", contact.Ok(), contact.Err());
    DrainFrames();
    auto info = Cloud("GetAccountEmailInfo", json::object());
    EXPECT_EQ(info["ContactEmail"], "me@example.com");
    EXPECT_EQ(info["VerificationStatus"], "Pending") << "until the mail's link is followed";
    EXPECT_EQ(info["LoginEmail"], "");
    EXPECT_EQ(Cloud("SEIDummyTransaction", {{"EventName", "vy_open_popup"}})["Completed"], true);
}

TEST_P(GameFunctionsTest, MailDatesRoundTripAndMalformedOnesAreRefused) {
    // Zero milliseconds pins the format down: year first, padded with zeros, in UTC.
    EXPECT_EQ(Server::GameFunctions::FormatMailDate(0), "1970/01/01 00:00:00");
    // 2026/03/04 begins 1772582400 seconds after the epoch, and 05:06:07 adds 18367, which makes
    // 1772600767 seconds or 1772600767000 ms. A parser using local time would miss this on most
    // machines.
    EXPECT_EQ(Server::GameFunctions::ParseMailDate("2026/03/04 05:06:07").value(), 1772600767000);
    // Besides the empty text and a plain word, these are wrong separators, a month out of range
    // and a character left over at the end, so the whole text has to match.
    for (const char* bad : {"", "2026-03-04 05:06:07", "2026/13/04 05:06:07", "2026/03/04 05:06:07x", "soon"})
        EXPECT_FALSE(Server::GameFunctions::ParseMailDate(bad).has_value()) << bad;
}

// No password, session ticket or payload secret may reach the log, whatever goes wrong.
TEST_P(GameFunctionsTest, NothingSecretReachesTheLog) {
    std::mutex m;
    std::string log;
    // The sink holds m and log by reference, so it must be removed before they go out of scope.
    // The lock is there because lines can come from other threads while the host is running.
    const int sink = Debug::AddSink([&](LogLevel, std::string_view line) {
        std::lock_guard lock(m);
        log += std::string(line) + "\n";
    });
    const std::string password = "Pa55word-NeverLogged";
    Captured<LoginResult> reg;
    backend->RegisterWithEmailAddress("log@example.com", password, std::nullopt, {}, reg.Ok(), reg.Err());
    Captured<LoginResult> wrong;
    // The wrong password contains the right one, so one search for password finds either of them
    // in the log. The altered ticket further down works the same way.
    backend->LoginWithEmailAddress("log@example.com", password + "x", {}, wrong.Ok(), wrong.Err());
    DrainFrames();
    ASSERT_TRUE(reg.value);
    const auto ticket = reg.value->SessionTicket;

    FunctionHost host(server);
    ASSERT_TRUE(host.Start(0));
    httplib::Client http(host.BaseUrl());
    // The encrypted form is searched for as well as the key and the IV, so a logged request body
    // would be caught too.
    const auto payload = Crypto::EncryptString(kPayloadKey, kPayloadIv, "0.01").value;
    for (const char* name : {"MailGet", "QUORPurchase", "SyncModelAzure", "Mail_ToolSendMailToPlayer"}) {
        json body{{"APIName", std::string("DEV_") + name},
                  {"SessionTicket", ticket},
                  {"EncryptData", payload},
                  {"ProductId", "com.moorvale.premium_pass"},
                  {"DctLocalModels", {{"Account", json{{"Password", password}}.dump()}}}};
        http.Post(std::string("/api/DEV_") + name, body.dump(), "application/json");
        body["SessionTicket"] = ticket + "0";  // refused, and the refusal is logged
        http.Post(std::string("/api/DEV_") + name, body.dump(), "application/json");
    }
    // Broken JSON with the ticket inside: a parse error that quotes its input would give the
    // ticket away.
    http.Post("/api/DEV_MailGet", "{broken " + ticket, "application/json");
    // Stop the host first, then remove the sink: after that nothing appends to log, and it can be
    // read without the lock.
    host.Stop();
    Debug::RemoveSink(sink);

    // An empty log would pass every search below, so this proves that something was captured.
    EXPECT_NE(log.find("[FunctionHost]"), std::string::npos) << "the scan saw the host's lines";
    for (const std::string& secret : {password, ticket, kPayloadKey, kPayloadIv, payload})
        EXPECT_EQ(log.find(secret), std::string::npos) << "secret in log";
}

// Records the server keeps are read through checked numbers: a number beyond its field (a
// tampered or damaged record) reads as the field's fallback, and counters saturate, so no web
// function answers from a wrapped value or overflows.
TEST_P(GameFunctionsTest, NumbersBeyondTheirFieldInStoredRecordsAreFallbacksAndCountsSaturate) {
    using Server::Backend::DataScope;
    using Server::Backend::FunctionContext;
    // The stored records are written and read back as the server's own functions would.
    server->RegisterFunction(
        "TestRecord", Server::Backend::FunctionRoad::Cloud, false, [](FunctionContext& ctx, const json& arg) {
            // Writes only when a Value is given but reads back in either case, so one function
            // serves to plant a record and to look at it. A record that does not exist comes back
            // as null.
            const std::string key = arg["Key"];
            if (arg.contains("Value")) ctx.SetJson(ctx.PlayerId, DataScope::Internal, key, arg["Value"]);
            return json{{"Value", ctx.GetJson(ctx.PlayerId, DataScope::Internal, key).value_or(nullptr)}};
        });
    SignIn("device-1");
    // Starting from a wallet the server made keeps the rest of the record well formed, so only the
    // numbers changed here are put to the test.
    json wallet = Cloud("SEIInternalWalletInfo", json::object())["SEIWalletData"];
    ASSERT_TRUE(wallet.is_object()) << wallet.dump();
    // 1e300 fits neither a 32-bit nor a 64-bit integer. The entry is added to the list, and the
    // real quests beside it must still load.
    wallet["Quest"]["List"].push_back(
        {{"ID", 1e300}, {"Target", 1e300}, {"Progress", -1e300}, {"Claimed", false}});
    for (auto& e : wallet["Quest"]["List"])
        if (e["ID"] == 14) e["Progress"] = std::numeric_limits<int>::max();
    Cloud("TestRecord", {{"Key", "SEIWalletData"}, {"Value", wallet}});
    Cloud("TestRecord",
          {{"Key", "SEIDummyTransactions"},
           {"Value",
            {{"big", std::numeric_limits<int64_t>::max()}, {"int", std::numeric_limits<int>::max()}}}});

    const auto loaded = Cloud("SEIInternalWalletInfo", json::object());
    ASSERT_FALSE(loaded.contains("__error")) << loaded.dump();
    // The largest int is still within the field, so it is kept as it is and not replaced by a
    // fallback.
    EXPECT_EQ(QuestEntry(loaded["SEIWalletData"], 14)["Progress"], std::numeric_limits<int>::max());
    // Adding to a progress already at the largest int would overflow, so it must stay there. The
    // entry has no Claim, which is accepted as well.
    const auto r =
        Cloud("SEIQuestComplete", {{"ProgressList", json::array({{{"ID", 14}, {"Progress", 15}}})}});
    ASSERT_FALSE(r.contains("__error")) << r.dump();
    EXPECT_EQ(QuestEntry(r["SEIWalletData"], 14)["Progress"], std::numeric_limits<int>::max());
    // A day stamp beyond 64 bits reads as no day at all: the daily quests start again.
    wallet = r["SEIWalletData"];
    wallet["Quest"]["Timestamp"] = 1e300;
    Cloud("TestRecord", {{"Key", "SEIWalletData"}, {"Value", wallet}});
    const auto restarted = Cloud("SEIInternalWalletInfo", json::object());
    ASSERT_FALSE(restarted.contains("__error")) << restarted.dump();
    EXPECT_EQ(QuestEntry(restarted["SEIWalletData"], 14)["Progress"], 0);

    // One more transaction for each counter: one is at the 64-bit limit, the other only at the
    // 32-bit limit.
    for (const char* name : {"big", "int"})
        ASSERT_FALSE(Cloud("SEIDummyTransaction", {{"EventName", name}}).contains("__error")) << name;
    const auto counts = Cloud("TestRecord", {{"Key", "SEIDummyTransactions"}})["Value"];
    EXPECT_EQ(counts["big"], std::numeric_limits<int64_t>::max()) << "saturates, never wraps";
    // These counters are 64 bits wide, so 2147483647 goes on to 2147483648. The test widens the
    // number before adding 1, or its own sum would overflow.
    EXPECT_EQ(counts["int"], int64_t{std::numeric_limits<int>::max()} + 1);
}

TEST_P(GameFunctionsTest, MailLinksConfirmTheAddressTheyWentToOnceAndResetThePassword) {
    const auto me = SignIn("device-1");
    Captured<Empty> contact;
    backend->AddOrUpdateContactEmail("Me@Example.com", contact.Ok(), contact.Err());
    DrainFrames();
    ASSERT_EQ(OutboxFiles().size(), 1u);
    const std::string confirm = NewestMailLink();
    ASSERT_NE(confirm.find("token="), std::string::npos) << "the mail carries its link";

    // Links that are not this mail's, or made up, confirm nothing.
    for (const std::string forged :
         {std::string("https://moorvale.example.com/account/confirm?token=") + std::string(64, 'a'),
          confirm.substr(0, confirm.size() - 1), std::string("token="), std::string()})
        EXPECT_FALSE(server->FollowMailLink(forged, std::nullopt).Ok()) << forged;
    // The failed tries change nothing, and the real link still works after them.
    EXPECT_EQ(Cloud("GetAccountEmailInfo", json::object())["VerificationStatus"], "Pending");

    auto followed = server->FollowMailLink(confirm, std::nullopt);
    ASSERT_TRUE(followed.Ok()) << followed.Error.Report();
    EXPECT_EQ(*followed.Value, "confirm");
    EXPECT_EQ(Cloud("GetAccountEmailInfo", json::object())["VerificationStatus"], "Confirmed");
    EXPECT_FALSE(server->FollowMailLink(confirm, std::nullopt).Ok()) << "a link works once";

    // A newer address makes the older mail's link void.
    backend->AddOrUpdateContactEmail("first@example.com", contact.Ok(), contact.Err());
    DrainFrames();
    // Taken before the second address is set, because NewestMailLink would then return the newer
    // mail's link.
    const std::string older = NewestMailLink();
    backend->AddOrUpdateContactEmail("second@example.com", contact.Ok(), contact.Err());
    DrainFrames();
    // This link was never followed, so it is the change of address that voids it and not an
    // earlier use.
    EXPECT_FALSE(server->FollowMailLink(older, std::nullopt).Ok());
    ASSERT_TRUE(server->FollowMailLink(NewestMailLink(), std::nullopt).Ok());

    // Password reset: the link sets the new password, ends the old sessions, and works once.
    Captured<Empty> login;
    backend->AddUsernamePassword(me.PlayFabId, "second@example.com", "Secret123", login.Ok(), login.Err());
    DrainFrames();
    ASSERT_TRUE(login.value.has_value());
    Captured<Empty> reset;
    backend->SendAccountRecoveryEmail("second@example.com", "recovery", reset.Ok(), reset.Err());
    DrainFrames();
    ASSERT_TRUE(reset.value.has_value());
    const std::string resetLink = NewestMailLink();
    // Order matters in these four calls: the two refusals must not use the link up, the third call
    // succeeds with the same link, and only then is it spent.
    EXPECT_FALSE(server->FollowMailLink(resetLink, std::nullopt).Ok()) << "a reset needs the new password";
    EXPECT_FALSE(server->FollowMailLink(resetLink, std::string("x")).Ok()) << "too short a password";
    ASSERT_TRUE(server->FollowMailLink(resetLink, std::string("Newer4567")).Ok());
    EXPECT_FALSE(server->FollowMailLink(resetLink, std::string("Other4567")).Ok());
    // Both logins are tried, to show that the new password replaces the old one and does not just
    // work beside it.
    EXPECT_FALSE(server->LoginWithEmailAddress("second@example.com", "Secret123", {}).Ok());
    EXPECT_TRUE(server->LoginWithEmailAddress("second@example.com", "Newer4567", {}).Ok());
    for (const auto& mail : server->Outbox()) {
        EXPECT_EQ(mail.Body.find("Secret123"), std::string::npos);
        EXPECT_EQ(mail.Body.find("Newer4567"), std::string::npos);
    }
}

TEST_P(GameFunctionsTest, AConfirmedLoginEmailCreditsTheLinkQuestsOnTheServer) {
    const auto me = SignIn("device-1");
    // Fetches the wallet anew on each call, so it shows what the server holds at that moment.
    auto entry = [&](int id) {
        return QuestEntry(Cloud("SEIInternalWalletInfo", json::object())["SEIWalletData"], id);
    };
    Captured<Empty> done;
    backend->AddOrUpdateContactEmail("me@example.com", done.Ok(), done.Err());
    DrainFrames();
    backend->AddUsernamePassword(me.PlayFabId, "me@example.com", "Secret123", done.Ok(), done.Err());
    DrainFrames();
    // The address is already both contact and login here, so having it on the account is not
    // enough for quest 7.
    EXPECT_EQ(entry(7)["Progress"], 0) << "not confirmed yet";
    ASSERT_TRUE(server->FollowMailLink(NewestMailLink(), std::nullopt).Ok());
    // Following the link is the only step between the two reads of quest 7, and no progress was
    // reported, so the confirmation itself moves it from 0 to 1.
    EXPECT_EQ(entry(7)["Progress"], 1);
    EXPECT_EQ(entry(8)["Progress"], 1);
}
