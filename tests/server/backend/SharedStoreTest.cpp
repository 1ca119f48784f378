// Two backend servers on one database, as two server processes behind a load balancer would run:
// each has its own connection and its own lock, so only the database keeps them apart.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/text/Crypto.h"
#include "server/backend/BackendDatabase.h"
#include "server/backend/PostgresStore.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;
using json = nlohmann::json;

namespace {

class SharedStoreTest : public StoreFixture {
protected:
    // Calls again while the answer is the retryable fault, as the game's client does.
    static Outcome<json> Call(BackendServer& s, const std::string& ticket, const std::string& name,
                              const json& arg) {
        for (;;) {
            auto out = s.ExecuteFunction(ticket, name, arg, FunctionRoad::Host);
            if (out.Ok() || out.Error.Code != static_cast<int>(BackendErrorCode::ServiceUnavailable))
                return out;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
};

}  // namespace

MOORVALE_ON_EVERY_STORE(SharedStoreTest);

TEST_P(SharedStoreTest, FiftyClaimsOfOneMailOnTwoServersPayOnce) {
    auto second = OpenSecondServer();
    const auto player = server->LoginWithCustomId("device-1", true, {});
    ASSERT_TRUE(player.Ok());
    const std::string ticket = player.Value->SessionTicket;
    // The mailbox is filled when the player first opens it.
    ASSERT_TRUE(second->ExecuteFunction(ticket, "MailGet", json::object(), FunctionRoad::Host).Ok());

    std::atomic<int> paid{0}, refused{0}, failed{0};
    std::vector<std::thread> racers;
    for (int i = 0; i < 50; ++i)
        racers.emplace_back([&, i] {
            auto& s = i % 2 ? *second : *server;
            auto out = Call(s, ticket, "MailClaimReward", {{"MailId", "welcome"}, {"ClaimAll", false}});
            if (!out.Ok())
                ++failed;
            else if (out.Value->value("Error", "") == "" && out.Value->contains("Modifiers"))
                ++paid;
            else
                ++refused;
        });
    for (auto& t : racers) t.join();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(refused, 49);
    EXPECT_EQ(failed, 0);
}

TEST_P(SharedStoreTest, AFirstSignInRacedOnTwoServersMakesOneAccount) {
    auto second = OpenSecondServer();
    std::mutex m;
    std::set<std::string> ids;
    int created = 0, failed = 0;
    std::vector<std::thread> racers;
    for (int i = 0; i < 20; ++i)
        racers.emplace_back([&, i] {
            auto out = (i % 2 ? *second : *server).LoginWithCustomId("new-device", true, {});
            std::lock_guard lock(m);
            if (!out.Ok()) {
                ++failed;
                return;
            }
            ids.insert(out.Value->PlayFabId);
            created += out.Value->NewlyCreated ? 1 : 0;
        });
    for (auto& t : racers) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(created, 1);
}

TEST_P(SharedStoreTest, FiftyPurchasesOnTwoServersChargeTheBalanceNoFurtherThanItGoes) {
    auto second = OpenSecondServer();
    const auto player = server->LoginWithCustomId("device-1", true, {});
    ASSERT_TRUE(player.Ok());
    const std::string ticket = player.Value->SessionTicket;
    const auto payload = Crypto::EncryptString(kPayloadKey, kPayloadIv, "0.99").value;

    std::atomic<int> bought{0};
    std::vector<std::thread> racers;
    for (int i = 0; i < 50; ++i)
        racers.emplace_back([&, i] {
            auto out = Call(i % 2 ? *second : *server, ticket, "QUORPurchase",
                            {{"EncryptData", payload}, {"ProductId", "com.moorvale.gem_pack_1"}});
            if (out.Ok() && out.Value->value("Success", false)) ++bought;
        });
    for (auto& t : racers) t.join();
    // 5.00 buys five packs at 0.99; the sixth would overdraw.
    EXPECT_EQ(bought, 5);
    auto wallet =
        second->ExecuteFunction(ticket, "SEIInternalWalletInfo", json::object(), FunctionRoad::Cloud);
    ASSERT_TRUE(wallet.Ok());
    EXPECT_NEAR((*wallet.Value)["SEIWalletData"]["Points"]["QUOR"].get<double>(), 5.0 - 5 * 0.99, 1e-9);
}

TEST_P(SharedStoreTest, TicketsRightsAndDataHoldAcrossServers) {
    auto second = OpenSecondServer();
    const auto ann = server->LoginWithCustomId("device-ann", true, {});
    const auto bob = second->LoginWithCustomId("device-bob", true, {});
    ASSERT_TRUE(ann.Ok() && bob.Ok());
    const std::string annTicket = ann.Value->SessionTicket;
    const std::string bobTicket = bob.Value->SessionTicket;

    // A session opened on one server is good on the other; forged ones are good on neither.
    EXPECT_EQ(second->Authenticate(annTicket).Value.value_or(""), ann.Value->PlayFabId);
    const std::string forgedTickets[] = {
        "",
        ann.Value->PlayFabId,
        ann.Value->PlayFabId + "-" + std::string(64, '0'),
        bob.Value->PlayFabId + annTicket.substr(annTicket.find('-')),
        annTicket + "x",
    };
    for (const auto& forged : forgedTickets)
        for (auto* s : {server.get(), second.get()})
            EXPECT_EQ(s->Authenticate(forged).Error.Code,
                      static_cast<int>(BackendErrorCode::NotAuthenticated))
                << forged;

    // One's data is not the other's, whichever server either asks.
    ASSERT_TRUE(server->UpdateUserData(annTicket, {{"Save", "ann's"}}, {}).Ok());
    auto bobsView = second->GetUserData(bobTicket, DataScope::User, {});
    ASSERT_TRUE(bobsView.Ok());
    EXPECT_FALSE(bobsView.Value->count("Save"));
    EXPECT_EQ(second->GetUserData(annTicket, DataScope::User, {}).Value->at("Save").Value, "ann's");
    EXPECT_EQ(second->UpdateUserData(bobTicket, {{"MailInventory", "{}"}}, {}).Error.Code,
              static_cast<int>(BackendErrorCode::NotAuthorized));

    // The administrator role is read from the database on every call, never remembered.
    const json mail = {{"PlayFabId", ann.Value->PlayFabId}, {"Title", "Hi"}, {"LstRewards", "2_1"}};
    EXPECT_EQ(
        second->ExecuteFunction(bobTicket, "Mail_ToolSendMailToPlayer", mail, FunctionRoad::Host).Error.Code,
        static_cast<int>(BackendErrorCode::NotAuthorized));
    server->SetAdministrator(bob.Value->PlayFabId, true);
    EXPECT_TRUE(
        second->ExecuteFunction(bobTicket, "Mail_ToolSendMailToPlayer", mail, FunctionRoad::Host).Ok());
    server->SetAdministrator(bob.Value->PlayFabId, false);
    EXPECT_FALSE(
        second->ExecuteFunction(bobTicket, "Mail_ToolSendMailToPlayer", mail, FunctionRoad::Host).Ok());

    // A ticket expires on every server by the database's record of it.
    const int64_t later = server->NowMs() + int64_t(TestSettings().SessionLifetimeSeconds + 1) * 1000;
    second->SetClock([later] { return later; });
    EXPECT_EQ(second->Authenticate(annTicket).Error.Code,
              static_cast<int>(BackendErrorCode::NotAuthenticated));

    // An identity token's nonce spent through one server is spent for the other.
    EXPECT_TRUE(server->SpendTokenNonce("nonce-1", later / 1000 + 600, true));
    EXPECT_FALSE(second->SpendTokenNonce("nonce-1", later / 1000 + 600, true));
    EXPECT_TRUE(second->SpendTokenNonce("nonce-2", later / 1000 + 600, false)) << "first use, no account";
    EXPECT_TRUE(server->SpendTokenNonce("nonce-2", later / 1000 + 600, false)) << "the link that follows";
    EXPECT_FALSE(second->SpendTokenNonce("nonce-2", later / 1000 + 600, false));
}

TEST(PostgresRestart, CallsDuringARestartFailRetryablyAndNothingIsLostOrDoubled) {
    MOORVALE_THROWAWAY_POSTGRES(cluster);
    BackendSettings settings;
    settings.PasswordIterations = 1000;
    settings.Payload = {kPayloadKey, kPayloadIv};
    // The throwaway cluster trusts its socket, so the password is only there to be left out of
    // the log lines about the lost connection.
    const std::string password = "Db-Pa55word-NeverLogged";
    std::mutex logMutex;
    std::string log;
    const int sink = Debug::AddSink([&](LogLevel, std::string_view line) {
        std::lock_guard lock(logMutex);
        log += std::string(line) + "\n";
    });
    auto server = std::make_shared<BackendServer>(
        settings, OpenBackendStore(cluster->CreateDatabase() + "&password=" + password), Paths::ContentDir());
    Server::GameFunctions::Register(*server);
    const auto login = server->LoginWithCustomId("device-1", true, {});
    ASSERT_TRUE(login.Ok());
    const std::string ticket = login.Value->SessionTicket;
    ASSERT_TRUE(server->ExecuteFunction(ticket, "MailGet", json::object(), FunctionRoad::Host).Ok());

    constexpr int kWrites = 60;
    std::atomic<int> written{0};
    std::vector<BackendError> faults;
    int claimsPaid = 0;
    std::thread stream([&] {
        // Each write and a claim of the welcome mail on every tenth, each retried like the game
        // retries a network fault until it has a definite answer.
        for (int i = 0; i < kWrites; ++i) {
            for (;;) {
                auto out =
                    server->UpdateUserData(ticket, {{"Key" + std::to_string(i), std::to_string(i)}}, {});
                if (out.Ok()) break;
                faults.push_back(out.Error);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (i % 10 == 9) {
                for (;;) {
                    auto out = server->ExecuteFunction(ticket, "MailClaimReward",
                                                       {{"MailId", "welcome"}, {"ClaimAll", false}},
                                                       FunctionRoad::Host);
                    if (out.Ok()) {
                        claimsPaid += out.Value->value("Error", "") == "" ? 1 : 0;
                        break;
                    }
                    faults.push_back(out.Error);
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
            }
            ++written;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    while (written < 15) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(cluster->Stop());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(cluster->Start());
    stream.join();
    Debug::RemoveSink(sink);

    EXPECT_FALSE(faults.empty()) << "the restart went unnoticed";
    for (const auto& f : faults) {
        EXPECT_EQ(f.Code, static_cast<int>(BackendErrorCode::ServiceUnavailable)) << f.Message;
        EXPECT_NE(f.Message.find("try again"), std::string::npos) << f.Message;
    }
    auto data = server->GetUserData(ticket, DataScope::User, {});
    ASSERT_TRUE(data.Ok()) << "the server reconnects by itself";
    int keys = 0;
    for (const auto& [key, record] : *data.Value) keys += key.rfind("Key", 0) == 0 ? 1 : 0;
    EXPECT_EQ(keys, kWrites);
    for (int i = 0; i < kWrites; ++i) EXPECT_EQ(data.Value->count("Key" + std::to_string(i)), 1u) << i;
    EXPECT_EQ(claimsPaid, 1);
    EXPECT_NE(log.find("password=***"), std::string::npos) << "the lost connection was logged";
    for (const std::string& secret : {password, ticket}) EXPECT_EQ(log.find(secret), std::string::npos);
}

TEST(BackendStoreUrls, PlaceholdersAreNumberedOutsideQuotesOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"SELECT 1", "SELECT 1"},
        {"SELECT ? , ?", "SELECT $1 , $2"},
        {"INSERT INTO t VALUES ('?', ?, \"a?b\", ?)", "INSERT INTO t VALUES ('?', $1, \"a?b\", $2)"},
        {"SELECT 'it''s ?' || ?", "SELECT 'it''s ?' || $1"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(PostgresStore::NumberedPlaceholders(in), out) << in;
}

TEST(BackendStoreUrls, PasswordsNeverShowAndBadUrlsAreRefusedClearly) {
    const std::pair<const char*, const char*> redacted[] = {
        {"postgresql://moorvale:s3cret@db.example:5432/moorvale",
         "postgresql://moorvale:***@db.example:5432/moorvale"},
        {"postgres://moorvale@db/moorvale", "postgres://moorvale@db/moorvale"},
        {"postgresql:///moorvale?host=/run/pg&password=s3cret&user=m",
         "postgresql:///moorvale?host=/run/pg&password=***&user=m"},
        {"postgresql://u:p%40ss@h/d?password=s3cret", "postgresql://u:***@h/d?password=***"},
    };
    for (const auto& [in, out] : redacted) EXPECT_EQ(RedactedUrl(in), out) << in;

    for (const char* url :
         {"mysql://u:s3cret@h/d", "sqlite:", "postgresql://u:s3cret@/d?host=/nonexistent/dir"}) {
        try {
            OpenBackendStore(url);
            ADD_FAILURE() << url << " opened";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).find("s3cret"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()), "") << url;
        }
    }
}
