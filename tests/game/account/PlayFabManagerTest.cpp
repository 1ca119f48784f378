/*
 * Runs the account profile and title data reads of PlayFabManager against the test backend. The
 * fixture supplies the stored account id through a callback, and a test signs a client in and
 * assigns that id to choose whose profile is requested. Faults queued on the backend tell a
 * request that was sent from one answered out of what the manager kept, and captured logs count
 * the reported errors.
 */
#include <gtest/gtest.h>

#include "game/account/PlayFabManager.h"
#include "server/backend/EmbeddedBackend.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/backend/ScriptedLocalAccount.h"

using namespace ApiTest;
using namespace Platform::Backend;
using namespace Server::Backend;

namespace {

class PlayFabManagerTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // The callback reads storedId when it is called, so assigning the field later switches the
        // account without building a new manager.
        TestDoubles::HoldAccount([this] { return storedId; });
    }
    // Queues one error for the named operation. Remaining is 1, so it waits for the next matching
    // request and is then used up.
    void FailNext(const char* op) {
        FaultRule r;
        r.Operation = op;
        r.Kind = FaultKind::Error;
        r.Remaining = 1;
        BackendServices::Backend()->Faults().Add(r);
    }
    std::string storedId;
};

}  // namespace

TEST_F(PlayFabManagerTest, ProfileIsKeptForTheSameAccountAndBoundedByItsTimeOut) {
    Orl::PlayFabManager manager;
    AllLogs logs;
    // Nobody answers in 0 s: the request goes out, nothing is awaited.
    auto none = manager.RequestPlayerProfileModel(0);
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result().has_value());
    EXPECT_EQ(logs.Count(Platform::LogLevel::Error, "Fail to get player profile model"), 1);

    storedId = SignInClient("profile-device").PlayFabId;
    auto first = Await(manager.RequestPlayerProfileModel(3));
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->PlayerId, storedId);
    FailNext("GetPlayerProfile");  // a second request would fail: it must not be sent
    auto kept = manager.RequestPlayerProfileModel(3);
    ASSERT_TRUE(kept.IsCompleted());
    EXPECT_EQ(kept.Result()->PlayerId, storedId);

    storedId = SignInClient("other-device").PlayFabId;  // another account: a new request
    // The fault queued above is still waiting, because the kept answer sent no request. This one,
    // for the new account, runs into it and comes back without a value.
    auto failed = Await(manager.RequestPlayerProfileModel(2));
    EXPECT_FALSE(failed.has_value());
    // The signed-out first request and the injected failure, each reported once.
    EXPECT_EQ(logs.Count(Platform::LogLevel::Error, "PlayFab Error: "), 2);
}

TEST_F(PlayFabManagerTest, EventConfigIsReadOnceWhenSignedInAndDefineIsThere) {
    Orl::PlayFabManager manager;
    manager.GetEventConfig();  // signed out: nothing is asked
    Frames(10);
    EXPECT_FALSE(manager.titleDataDefine.has_value());

    SignInClient("events-device");
    AllLogs logs;
    // A failed read is not remembered: it logs one error and leaves titleDataDefine unset, so the
    // call after the next SetTitleData asks again.
    server->SetTitleData("Define", "");
    manager.GetEventConfig();
    Frames(400);
    EXPECT_FALSE(manager.titleDataDefine.has_value());
    EXPECT_EQ(logs.Count(Platform::LogLevel::Error, "GetEventConfig: JSON data is null or empty"), 1);

    server->SetTitleData("Define", R"({"DailyRetweetURL":"https://x/rt","RankNoticeText":"Top 10 win"})");
    manager.GetEventConfig();
    Frames(30);
    ASSERT_TRUE(manager.titleDataDefine.has_value());
    EXPECT_EQ(manager.titleDataDefine->DailyRetweetURL, "https://x/rt");
    EXPECT_EQ(manager.titleDataDefine->RankNoticeText, "Top 10 win");
}
