/*
 * Sends real HTTP requests to a backend listening on a local port and checks the status and the
 * JSON that come back. Calls under /backend/ carry the session ticket in a header, while the /api/
 * calls carry it in the body. The fixture puts a listener in front of the shared test server and
 * drives its clock, so a test can let a session expire without waiting. The tests go from plain
 * calls and refusals to the separation of players, the content of the log and two servers working
 * on one database.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "platform/engine/Log.h"
#include "server/backend/BackendHttpServer.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {

// Owns the clock value, the listener and one client. The server reads nowMs through a callback
// while it handles requests, so a test should move the time between requests, not during one.
class BackendHttpApiTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        server->SetClock([this] { return nowMs; });
        http_server = std::make_unique<BackendHttpServer>(server);
        // Port 0 lets the system pick a free port, so the address is known after the start and the
        // client is built from BaseUrl() below. A failed start ends the set-up here, and the test
        // body does not run.
        ASSERT_TRUE(http_server->Start(0));
        http = std::make_unique<httplib::Client>(http_server->BaseUrl());
        // Five seconds without an answer end the request, so a stuck call becomes a failed test
        // instead of a hanging run.
        http->set_read_timeout(5, 0);
    }
    // Takes things down in reverse order: the client first, then the listener that uses the
    // server, and last the base fixture.
    void TearDown() override {
        http.reset();
        http_server.reset();
        BackendFixture::TearDown();
    }

    // Status 0 means that no HTTP answer arrived at all, with a null body beside it.
    struct Reply {
        int status = 0;
        json body;
    };
    // Takes the body as raw text, so a test can send broken JSON. An empty ticket sends no header
    // at all, which is how the calls without a session are made.
    Reply Call(const std::string& name, const std::string& body, const std::string& ticket = "") {
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Session-Ticket", ticket);
        auto res = http->Post("/backend/" + name, headers, body, "application/json");
        if (!res) return {};
        // Parsing without exceptions turns a body that is not JSON into a discarded value, so the
        // caller can still check the status.
        return {res->status, json::parse(res->body, nullptr, false)};
    }
    // A string literal would fit both overloads equally well and not compile; callers pass a
    // std::string for raw text or a json value.
    Reply Call(const std::string& name, const json& body, const std::string& ticket = "") {
        return Call(name, body.dump(), ticket);
    }
    // Creates the account on first use and returns the Result part of the answer, from which the
    // tests take SessionTicket and PlayFabId.
    json SignInOverHttp(const std::string& customId) {
        auto r = Call("LoginWithCustomId", json{{"CustomId", customId}, {"CreateAccount", true}});
        EXPECT_EQ(r.status, 200) << r.body.dump();
        return r.body["Result"];
    }

    int64_t nowMs = 1'800'000'000'000;
    std::unique_ptr<BackendHttpServer> http_server;
    std::unique_ptr<httplib::Client> http;
};

}  // namespace

TEST_F(BackendHttpApiTest, CallsAnswerWithTheirResultsAndTheTicketTravelsInAHeader) {
    const auto login = SignInOverHttp("device-1");
    const std::string ticket = login["SessionTicket"];
    ASSERT_FALSE(ticket.empty());
    EXPECT_TRUE(login["NewlyCreated"].get<bool>());

    auto r = Call("UpdateUserData", json{{"Data", {{"Note", "hello"}}}}, ticket);
    ASSERT_EQ(r.status, 200) << r.body.dump();
    r = Call("GetUserData", json{{"Keys", {"Note"}}}, ticket);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body["Result"]["Note"]["Value"], "hello");

    ASSERT_EQ(Call("UpdatePlayerStatistics",
                   json{{"Statistics", {{{"StatisticName", "Stars"}, {"Value", 7}}}}}, ticket)
                  .status,
              200);
    r = Call("GetLeaderboard", json{{"StatisticName", "Stars"}, {"StartPosition", 0}}, ticket);
    ASSERT_EQ(r.status, 200);
    ASSERT_EQ(r.body["Result"].size(), 1u);
    EXPECT_EQ(r.body["Result"][0]["PlayFabId"], login["PlayFabId"]);
    EXPECT_EQ(r.body["Result"][0]["StatValue"], 7);

    r = Call("GetTime", json::object(), ticket);
    ASSERT_EQ(r.status, 200);
    // Equality is exact because the server's clock is the fixture's nowMs, which stands still
    // during this test.
    EXPECT_EQ(r.body["Result"], nowMs);

    // The cloud road runs the game's functions with the caller's session.
    r = Call("ExecuteFunction",
             json{{"FunctionName", "GetAccountEmailInfo"}, {"FunctionParameter", json::object()}}, ticket);
    ASSERT_EQ(r.status, 200) << r.body.dump();
    EXPECT_EQ(r.body["Result"]["FunctionName"], "GetAccountEmailInfo");
    // There are two levels of outcome: status 200 says the call was carried out, and the empty
    // Error inside FunctionResult says the function itself succeeded.
    EXPECT_EQ(r.body["Result"]["FunctionResult"]["Error"], "");

    // The Google sign-in service answers on the same listener (here: a request without a token).
    auto google =
        http->Post("/api/loginwithgoogleaccount", json{{"TitleId", "MOORVALE"}}.dump(), "application/json");
    ASSERT_TRUE(google);
    EXPECT_EQ(json::parse(google->body)["Error"]["Code"], 1000) << google->body;

    // A credential that has no account, asked not to create one, is the error the game tests for.
    r = Call("LoginWithCustomId", json{{"CustomId", "never-seen"}, {"CreateAccount", false}});
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.body["Error"]["Code"], 1001);
}

TEST_F(BackendHttpApiTest, RefusesRequestsWithoutALiveSessionOrAReadableBody) {
    const std::string ticket = SignInOverHttp("device-1")["SessionTicket"];
    // Overwrites the first four characters and keeps the length, so the ticket still has the usual
    // shape but names no session.
    const std::string forged = std::string(ticket).replace(0, 4, "FFFF");
    // A code of 0 means that just the status is compared; the oversized body uses it.
    struct Case {
        const char* what;
        std::string call, body, ticket;
        int status, code;
    };
    const std::vector<Case> cases = {
        {"no ticket", "GetAccountInfo", "{}", "", 401, 1003},
        {"forged ticket", "GetAccountInfo", "{}", forged, 401, 1003},
        {"a ticket in the body is not a session", "GetAccountInfo", json{{"SessionTicket", ticket}}.dump(),
         "", 401, 1003},
        {"malformed body", "GetUserData", "{\"Keys\": [", ticket, 400, 1000},
        {"body not an object", "GetUserData", "[1,2]", ticket, 400, 1000},
        {"mistyped field", "GetLeaderboard", json{{"StatisticName", 5}}.dump(), ticket, 400, 1000},
        {"missing field", "LoginWithCustomId", json{{"CreateAccount", true}}.dump(), "", 400, 1000},
        {"unknown provider", "LoginWithIdentityToken", json{{"Provider", "Myspace"}, {"Token", "x"}}.dump(),
         "", 400, 1000},
        {"server-owned data", "UpdateUserData", json{{"Data", {{"MailInventory", "{}"}}}}.dump(), ticket, 403,
         1004},
        {"oversized body", "GetUserData", std::string(BackendHttpApi::kMaxBodyBytes + 10, ' '), ticket, 413,
         0},
    };
    for (const auto& c : cases) {
        auto r = Call(c.call, c.body, c.ticket);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.code) {
            EXPECT_EQ(r.body["Error"]["Code"], c.code) << c.what << ": " << r.body.dump();
        }
    }
    auto get = http->Get("/backend/GetTime");
    ASSERT_TRUE(get);
    // GetTime exists but is asked with the wrong method, hence 405, while the unknown name below
    // gives 404.
    EXPECT_EQ(get->status, 405);
    EXPECT_EQ(http->Post("/backend/NoSuchCall", "{}", "application/json")->status, 404);

    // A session ends with its lifetime, on every call.
    nowMs += (server->Settings().SessionLifetimeSeconds + 1) * 1000;
    // The clock now stands one second past the session's lifetime; a lifetime of 3600 seconds, for
    // example, would move it by 3,601,000 ms. The ticket is otherwise unchanged, so the refusal
    // comes from its age.
    auto r = Call("GetTime", json::object(), ticket);
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.body["Error"]["Code"], 1003);
}

TEST_F(BackendHttpApiTest, APlayersTicketReachesOnlyThatPlayersDataAndRoles) {
    const auto a = SignInOverHttp("device-a");
    const auto b = SignInOverHttp("device-b");
    ASSERT_EQ(Call("UpdateUserData", json{{"Data", {{"Secret", "a's"}}}}, a["SessionTicket"]).status, 200);
    auto r = Call("GetUserData", json{{"Keys", {"Secret"}}}, b["SessionTicket"]);
    ASSERT_EQ(r.status, 200);
    // The key is looked up among the caller's own data, so b gets a normal answer with nothing in
    // it and not an error.
    EXPECT_TRUE(r.body["Result"].empty()) << "b read a's data: " << r.body.dump();

    // The administrator's mail tool, on the same listener, refuses a player and serves an admin.
    const json mail{{"APIName", "DEV_Mail_ToolSendMailToPlayer"},
                    {"PlayFabId", a["PlayFabId"]},
                    {"Title", "Hello"},
                    {"LstRewards", "2_5"}};
    // This road reads the session from the body, so b's ticket is added to a copy of the mail.
    auto asB = mail;
    asB["SessionTicket"] = b["SessionTicket"];
    auto res = http->Post("/api/DEV_Mail_ToolSendMailToPlayer", asB.dump(), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    // The same body with the same ticket is accepted after this, so the role is not fixed at
    // sign-in.
    server->SetAdministrator(b["PlayFabId"], true);
    res = http->Post("/api/DEV_Mail_ToolSendMailToPlayer", asB.dump(), "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;

    // The cloud road does not reach the host's functions, administrator or not.
    r = Call("ExecuteFunction",
             json{{"FunctionName", "Mail_ToolSendMailToPlayer"}, {"FunctionParameter", mail}},
             a["SessionTicket"]);
    EXPECT_NE(r.status, 200);
}

TEST_F(BackendHttpApiTest, NeitherBodiesNorTicketsNorPasswordsReachTheLog) {
    std::mutex mutex;
    std::string logged;
    // The sink can be called from the listener's threads as well as this one, so the mutex guards
    // the collected text.
    const int sink = Debug::AddSink([&](LogLevel, std::string_view line) {
        std::lock_guard lock(mutex);
        logged += std::string(line) + "\n";
    });
    const std::string password = "Pa55-word-never-logged";
    auto r = Call("RegisterWithEmailAddress", json{{"Email", "someone@example.com"}, {"Password", password}});
    ASSERT_EQ(r.status, 200) << r.body.dump();
    const std::string ticket = r.body["Result"]["SessionTicket"];
    Call("RegisterWithEmailAddress", json{{"Email", "someone@example.com"}, {"Password", password}});
    // The wrong password contains the right one, and the altered tickets below contain the real
    // ticket, so one search finds both forms in the log.
    Call("LoginWithEmailAddress", json{{"Email", "someone@example.com"}, {"Password", password + "x"}});
    // MailInventory belongs to the server, so this update is refused and its body has a reason to
    // turn up in a log line.
    Call("UpdateUserData", json{{"Data", {{"MailInventory", "body-marker-1"}}}}, ticket);
    Call("GetUserData", std::string("{\"body-marker-2\": ["), ticket);
    Call("GetAccountInfo", json::object(), ticket + "-forged");
    http->Post("/api/DEV_MailGet", json{{"SessionTicket", ticket + "x"}, {"M", "body-marker-3"}}.dump(),
               "application/json");
    // The sink refers to local variables, so it must be gone before the test returns.
    Debug::RemoveSink(sink);

    std::lock_guard lock(mutex);
    // Without this check an empty log would pass the search below.
    EXPECT_NE(logged.find("refused"), std::string::npos) << "the refusals were logged";
    for (const std::string& secret :
         {password, ticket, std::string("someone@example.com"), std::string("body-marker")})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " reached the log:\n" << logged;
}

// Nothing lives in a server between requests: a second one on the same database takes the
// first one's sessions, and a claim raced across both is paid once.
TEST_F(BackendHttpApiTest, TwoServersOnOneDatabaseShareSessionsAndPayAClaimOnce) {
    // Opens the fixture's database file a second time, so the two servers share stored data but no
    // objects in memory.
    auto second = std::make_shared<BackendServer>(TestSettings(), _dir / "backend.db", Paths::ContentDir());
    Server::GameFunctions::Register(*second);
    // Declared after the server it serves, so it is destroyed before it.
    BackendHttpServer other(second);
    ASSERT_TRUE(other.Start(0));
    httplib::Client otherHttp(other.BaseUrl());
    otherHttp.set_read_timeout(5, 0);

    const auto login = SignInOverHttp("device-1");
    const std::string ticket = login["SessionTicket"];
    auto res =
        otherHttp.Post("/backend/GetAccountInfo", {{"X-Session-Ticket", ticket}}, "{}", "application/json");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(json::parse(res->body)["Result"]["PlayFabId"], login["PlayFabId"]);

    const json open{{"APIName", "DEV_MailGet"}, {"SessionTicket", ticket}};
    ASSERT_EQ(http->Post("/api/DEV_MailGet", open.dump(), "application/json")->status, 200);
    // A template for the request: each round replaces "welcome" with the id of the mail it has
    // just sent.
    const std::string claim = json{
        {"APIName", "DEV_MailClaimReward"},
        {"SessionTicket", ticket},
        {"MailId", "welcome"},
        {"ClaimAll", false}}.dump();
    // A single race may happen to run one after the other, so five rounds give the two claims more
    // chances to overlap.
    for (int round = 0; round < 5; ++round) {
        // A fresh mail each round, sent by the administrator tool, claimed on both servers at once.
        server->SetAdministrator(login["PlayFabId"], true);
        auto sent = http->Post("/api/DEV_Mail_ToolSendMailToPlayer",
                               json{{"APIName", "DEV_Mail_ToolSendMailToPlayer"},
                                    {"SessionTicket", ticket},
                                    {"PlayFabId", login["PlayFabId"]},
                                    {"Title", "Round"},
                                    {"LstRewards", "2_1"}}
                                   .dump(),
                               "application/json");
        ASSERT_TRUE(sent);
        const std::string id = json::parse(sent->body)["ApiLog"]["MailId"];
        auto request = json::parse(claim);
        request["MailId"] = id;
        const std::string body = request.dump();
        int paid = 0;
        std::mutex m;
        // Counts an answer as paid when it is a 200 that names the mail's reward; the losing claim
        // may be refused in any form. Both threads raise the same counter, hence the lock.
        auto race = [&](httplib::Client& c) {
            auto r = c.Post("/api/DEV_MailClaimReward", body, "application/json");
            std::lock_guard lock(m);
            if (r && r->status == 200 && json::parse(r->body).value("Rewards", "") == "2_1") ++paid;
        };
        // Each thread has its own client and server, so the claims do not queue on a shared
        // connection.
        httplib::Client a(http_server->BaseUrl()), b(other.BaseUrl());
        std::thread t1([&] { race(a); }), t2([&] { race(b); });
        t1.join();
        t2.join();
        // 0 would mean that the reward was lost, 2 that both servers paid it.
        EXPECT_EQ(paid, 1) << "round " << round;
    }
}
