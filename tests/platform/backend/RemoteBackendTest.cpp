/*
 * Runs the remote backend client against real HTTP servers in the same process. The fixture puts
 * an HTTP server in front of the test backend, and clients made by Client share one HttpClient,
 * whose answers arrive only while it is polled. Each call therefore goes into a Captured and is
 * followed by Await, which pumps until the callback has come. One test follows two players through
 * a session; the other uses fake hosts to map failures to error codes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/backend/RemoteBackend.h"
#include "server/backend/BackendHttpServer.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {

class RemoteBackendTest : public BackendFixture {
protected:
    void SetUp() override {
        BackendFixture::SetUp();
        shared = std::make_unique<BackendHttpServer>(server);
        // Port 0 lets the system pick a free port, so the address is known only after Start.
        ASSERT_TRUE(shared->Start(0));
    }
    void TearDown() override {
        // The HTTP server refers to the fixture's backend, so it has to go first.
        shared.reset();
        BackendFixture::TearDown();
    }

    // The default address gets a trailing slash on purpose, while the fake addresses below have
    // none: the client must cope with both.
    std::unique_ptr<RemoteBackend> Client(const std::string& url = "") {
        return std::make_unique<RemoteBackend>(url.empty() ? shared->BaseUrl() + "/" : url, "MOORVALE",
                                               httpClient, 2.0);
    }
    // Runs frames until the call has ended (answers come from the HTTP client's poll).
    template <class T>
    void Await(const Captured<T>& c) {
        // Ten seconds is well above the clients' limit of 2, so a timeout arrives as an ordinary
        // error before this loop gives up.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (c.calls == 0 && std::chrono::steady_clock::now() < end) {
            httpClient.Poll();
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Demands exactly one callback. A fatal check in a helper leaves only the helper, so
        // callers still test value or error before they use it.
        ASSERT_EQ(c.calls, 1);
    }
    LoginResult RemoteSignIn(RemoteBackend& client, const std::string& customId) {
        Captured<LoginResult> c;
        client.LoginWithCustomId(customId, true, {}, c.Ok(), c.Err());
        Await(c);
        // Not a fatal check, since those need a function that returns void. On failure an empty
        // result goes back and the caller's comparisons fail instead.
        EXPECT_TRUE(c.value) << (c.error ? c.error->Report() : "");
        return c.value.value_or(LoginResult{});
    }

    HttpClient httpClient;
    std::unique_ptr<BackendHttpServer> shared;
};

}  // namespace

TEST_F(RemoteBackendTest, TwoClientsShareOneServerAndSeeEachOtherOnTheLeaderboard) {
    auto first = Client();
    auto second = Client();
    CombinedInfoRequest info;
    info.GetUserAccountInfo = true;
    Captured<LoginResult> login;
    first->LoginWithCustomId("device-1", true, info, login.Ok(), login.Err());
    // No poll has run yet, so the answer cannot have been handled.
    EXPECT_FALSE(first->IsClientLoggedIn()) << "the session is taken when the answer arrives";
    Await(login);
    ASSERT_TRUE(login.value);
    EXPECT_TRUE(first->IsClientLoggedIn());
    EXPECT_EQ(first->CurrentPlayerId(), login.value->PlayFabId);
    ASSERT_TRUE(login.value->InfoResultPayload.AccountInfo);
    EXPECT_EQ(login.value->InfoResultPayload.AccountInfo->CustomId, "device-1");
    const auto other = RemoteSignIn(*second, "device-2");

    // The later player gets the higher score, so a board in order of sign-in would fail the checks
    // below.
    for (auto [client, stars] : {std::pair{first.get(), 30}, std::pair{second.get(), 45}}) {
        Captured<Empty> c;
        client->UpdatePlayerStatistics({{"Stars", stars}}, c.Ok(), c.Err());
        Await(c);
        ASSERT_TRUE(c.value) << c.error->Report();
    }
    Captured<std::vector<LeaderboardEntry>> board;
    first->GetLeaderboard("Stars", 0, std::nullopt, board.Ok(), board.Err());
    Await(board);
    ASSERT_TRUE(board.value);
    ASSERT_EQ(board.value->size(), 2u);
    EXPECT_EQ((*board.value)[0].PlayFabId, other.PlayFabId);
    EXPECT_EQ((*board.value)[0].StatValue, 45);
    EXPECT_EQ((*board.value)[1].PlayFabId, login.value->PlayFabId);
    // Positions count from 0, so the player with 30 stars, second on the board, has 1.
    EXPECT_EQ((*board.value)[1].Position, 1);

    Captured<UserAccountInfo> account;
    second->GetAccountInfo(account.Ok(), account.Err());
    Await(account);
    ASSERT_TRUE(account.value);
    // The second client gets its own account back although both use the same HttpClient: the
    // session belongs to the client.
    EXPECT_EQ(account.value->PlayFabId, other.PlayFabId);

    Captured<FunctionResult> fn;
    first->ExecuteFunction("GetAccountEmailInfo", json::object(), fn.Ok(), fn.Err());
    Await(fn);
    ASSERT_TRUE(fn.value) << fn.error->Report();
    EXPECT_EQ(fn.value->FunctionName, "GetAccountEmailInfo");
    EXPECT_EQ(fn.value->Result["Error"], "");
    EXPECT_FALSE(fn.value->ErrorMessage);

    // The server's refusals come back with their codes; a forgotten session is refused.
    auto stranger = Client();
    Captured<LoginResult> none;
    // With false no account is made for an unknown id, so the call is refused with 1001.
    stranger->LoginWithCustomId("never-seen", false, {}, none.Ok(), none.Err());
    Await(none);
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->Code, 1001);
    first->ForgetSession();
    Captured<int64_t> time;
    first->GetTime(time.Ok(), time.Err());
    // The same client was served before; only the forgotten session makes this call end in 1003.
    Await(time);
    ASSERT_TRUE(time.error);
    EXPECT_EQ(time.error->Code, 1003);
}

TEST_F(RemoteBackendTest, ATransportFailureIsTheNetworkFaultCodeAndAnUnreadableAnswerAnInternalError) {
    LocalServiceHost fake;
    fake.Handle("POST", "/bad-gateway/backend/GetTime", [](const ServiceRequest&) {
        return ServiceResponse{502, "text/html", "<html>bad gateway</html>"};
    });
    fake.Handle("POST", "/garbled/backend/GetTime", [](const ServiceRequest&) {
        // Status 200 with JSON that breaks off: the transport worked, so this must not count as a
        // network fault.
        return ServiceResponse{200, "application/json", "{\"Res"};
    });
    fake.Handle("POST", "/slow/backend/GetTime", [](const ServiceRequest&) {
        // Sleeps 1.5 s against a client limit of 0.3 s. It goes on for about 1.2 s after the
        // client has given up, which is still within the 2 s limit of the next case.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return ServiceResponse{200, "application/json", "{\"Result\": 1}"};
    });
    ASSERT_TRUE(fake.Start(0));
    LocalServiceHost closed;
    ASSERT_TRUE(closed.Start(0));
    // Started and stopped just to get the address of a port where nothing listens any more. It is
    // read while the host still runs.
    const std::string unreachable = closed.BaseUrl();
    closed.Stop();

    struct Case {
        const char* what;
        std::string url;
        double timeout;
        int code;
    };
    // No connection and a 502 both give 1100, since neither reached the backend. A timeout has its
    // own code, 1101, and an unreadable answer gives 1199.
    const std::vector<Case> cases = {
        {"nothing listens", unreachable, 2.0, 1100},
        {"a gateway answers for the server", fake.BaseUrl() + "/bad-gateway", 2.0, 1100},
        {"no answer in time", fake.BaseUrl() + "/slow", 0.3, 1101},
        {"a cut-off answer", fake.BaseUrl() + "/garbled", 2.0, 1199},
    };
    for (const auto& c : cases) {
        RemoteBackend client(c.url, "MOORVALE", httpClient, c.timeout);
        // Stands in for a login, which the fake host has no handler for.
        client.AdoptSession("P", "T");
        Captured<int64_t> time;
        client.GetTime(time.Ok(), time.Err());
        Await(time);
        ASSERT_TRUE(time.error) << c.what;
        EXPECT_EQ(time.error->Code, c.code) << c.what << ": " << time.error->Report();
    }
}
