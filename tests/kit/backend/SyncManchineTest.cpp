#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "platform/engine/MainThread.h"
#include "platform/net/LocalServiceHost.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/backend/ScriptedLocalAccount.h"
#include "tests/kit/utils/ScriptedClock.h"

using namespace ApiTest;
using namespace Brisko::LocalPlayerData;
using json = nlohmann::json;

namespace {

class SyncTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        stub.Handle("POST", "/sync", [this](const Platform::ServiceRequest& r) {
            std::lock_guard lock(mutex);
            bodies.push_back(json::parse(r.body));
            return Platform::ServiceResponse{200, "application/json", answer};
        });
        ASSERT_TRUE(stub.Start(0));
        auto table = std::make_shared<Orl::OrlAzureHostVersion>();
        table->LstHosts = {{"DEV", {{"SyncModelAzure", stub.BaseUrl() + "/sync"}}}};
        APIManager::AzureHost = table;
        APIRequest::Version = "DEV";
        APIManager::SetLoginData("P1", "ticket-P1", {});
        TestDoubles::HoldAccount([this] { return storedId; });
        SyncManchine::Clock.Set(TestDoubles::ClockAt([this] { return now; }));
    }
    void TearDown() override {
        DropConnections();
        stub.Stop();
        ApiFixture::TearDown();
    }
    size_t Sent() {
        std::lock_guard lock(mutex);
        return bodies.size();
    }
    std::optional<SyncModelAzureResponse> Login() {
        return Await(SyncManchine::SyncWhenLogin(
            Holders{{"Currency", R"({"Version":1})"}, {"Statistic", "{}"}, {"GeneralData", "{}"}}));
    }
    void SyncOnce() { Await(SyncManchine::Sync()); }

    Platform::LocalServiceHost stub;
    std::mutex mutex;
    std::vector<json> bodies;
    std::string answer = R"({"Error":"","ApiLog":{},"DctUpdateModels":{"Currency":{"Version":9}}})";
    std::string storedId = "P1";
    int64_t now = 1'700'000'000'000;
};

}  // namespace

TEST_F(SyncTest, LoginSendsEveryHolderAndOnlySuccessOpensPeriodicSends) {
    auto first = Login();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->DctUpdateModels.at("Currency")["Version"], 9);
    ASSERT_EQ(Sent(), 1u);
    EXPECT_EQ(bodies[0]["APIName"], "DEV_SyncModelAzure");
    EXPECT_EQ(bodies[0]["SessionTicket"], "ticket-P1");
    EXPECT_TRUE(bodies[0]["PLAYFAB_TEST"].is_null());
    EXPECT_EQ(bodies[0]["DctLocalModels"]["Currency"], R"({"Version":1})");  // the model's JSON as a string
    EXPECT_TRUE(SyncManchine::CanSync());

    answer = R"({"Error":"Server busy"})";
    auto refused = Login();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Error, "Server busy");
    EXPECT_FALSE(SyncManchine::CanSync());
    QueueModel("Currency", "{}");
    SyncOnce();
    EXPECT_EQ(Sent(), 2u);
    EXPECT_EQ(SyncManchine::PendingChanges().size(), 1u);  // held, not lost

    // Another account's data on this device: nothing is sent either way.
    answer = R"({"Error":""})";
    storedId = "P2";
    EXPECT_FALSE(Login().has_value());
    EXPECT_EQ(Sent(), 2u);
}

TEST_F(SyncTest, PeriodicSendsKeepFiveSecondsApartAndHoldTheQueueWhenTheyMayNot) {
    SyncOnce();  // before any successful sign-in send
    QueueModel("Currency", R"({"v":"a"})");
    SyncOnce();
    EXPECT_EQ(Sent(), 0u);
    ASSERT_TRUE(Login().has_value());

    SyncManchine::LockSync = true;
    SyncOnce();
    EXPECT_EQ(Sent(), 1u);
    SyncManchine::LockSync = false;

    QueueModel("Currency", R"({"v":"b"})");  // saved twice: the second save is what goes
    SyncOnce();
    ASSERT_EQ(Sent(), 2u);
    EXPECT_EQ(bodies[1]["DctLocalModels"], json({{"Currency", R"({"v":"b"})"}}));
    EXPECT_TRUE(SyncManchine::PendingChanges().empty());
    EXPECT_EQ(SyncManchine::LastSyncTime(), now);

    const int64_t sentAt = now;
    now += 4000;
    SyncOnce();  // empty queue: no send, the last send time stays
    EXPECT_EQ(SyncManchine::LastSyncTime(), sentAt);
    QueueModel("Statistic", R"({"v":"s"})");
    now = sentAt + 4999;
    SyncOnce();
    EXPECT_EQ(Sent(), 2u);
    EXPECT_EQ(SyncManchine::PendingChanges().size(), 1u);
    now = sentAt + 5000;
    SyncOnce();
    EXPECT_EQ(Sent(), 3u);

    // Signed out, or another account signed in than the device holds.
    QueueModel("Statistic", R"({"v":"t"})");
    now += 10000;
    storedId = "P2";
    SyncOnce();
    APIManager::SetLoginData("", "", {});
    storedId = "";
    SyncOnce();
    EXPECT_EQ(Sent(), 3u);
    EXPECT_EQ(SyncManchine::PendingChanges().size(), 1u);
}

TEST_F(SyncTest, TheLoopPassesEveryTenSecondsOfGameTime) {
    SyncManchine::Clock.Set(
        TestDoubles::ClockAt([] { return 1'700'000'000'000 + Platform::Clock::TickCountMs(); }));
    ASSERT_TRUE(Login().has_value());
    const double start = Platform::Clock::NowSeconds();
    QueueModel("Currency", R"({"v":"1"})");
    SyncManchine::RunSyncLoop();  // the first pass runs at once
    // Waits in real time for the loopback answers without moving game time on (a busy machine
    // can take a while), then lets one frame pass for the continuations.
    auto waitSent = [&](size_t n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (Sent() < n && std::chrono::steady_clock::now() < deadline) {
            Platform::MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1);
    };
    waitSent(2);
    ASSERT_EQ(Sent(), 2u);
    QueueModel("Currency", R"({"v":"2"})");
    // Nothing leaves before the loop's next pass, 10 s after the first.
    while (Platform::Clock::NowSeconds() - start < 9.9) Frames(1);
    EXPECT_EQ(Sent(), 2u);
    while (Platform::Clock::NowSeconds() - start < 10.2) Frames(1);
    waitSent(3);
    EXPECT_EQ(Sent(), 3u);
    EXPECT_EQ(bodies.back()["DctLocalModels"]["Currency"], R"({"v":"2"})");

    // A second loop beside the first: the 5 s rule still allows one send per pass window.
    SyncManchine::RunSyncLoop();
    QueueModel("Currency", R"({"v":"3"})");
    Frames(3);
    EXPECT_EQ(Sent(), 3u);  // within 5 s of the last send
}
