/*
 * Runs the login helpers against a backend embedded in the test process, whose fault rules can
 * delay, fail or leave unanswered a named operation. The fixture keeps the stored account's ids in
 * two strings that the account double reads back, so a test changes the stored account by
 * assigning to them. Calls come back as tasks and Await drives them to their end. The last test
 * builds a session in a fixed order, login, login data, full sync, then periodic sync and host
 * calls, and searches the captured log afterwards.
 */
#include <gtest/gtest.h>

#include "game/account/CustomIdLoginUtils.h"
#include "game/account/EmailLoginUtils.h"
#include "game/account/HostFunctionRecords.h"
#include "platform/text/Guid.h"
#include "server/backend/EmbeddedBackend.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/backend/ScriptedLocalAccount.h"

using namespace ApiTest;
using namespace Platform::Backend;
using namespace Server::Backend;
using Brisko::LocalPlayerData::SyncManchine;
using Orl::CustomIdLoginUtils;
using Orl::EmailLoginUtils;
using json = nlohmann::json;

namespace {

class SignInTest : public ApiFixture {
protected:
    EmbeddedBackend& Embedded() { return *BackendServices::Backend(); }
    // Remaining is 1, so a rule is meant for one call. Each case therefore adds its own rule just
    // before the call it should hit.
    void AddFault(const char* op, FaultKind kind, int latencyFrames = 0) {
        FaultRule r;
        r.Operation = op;
        r.Kind = kind;
        r.LatencyFrames = latencyFrames;
        r.Remaining = 1;
        Embedded().Faults().Add(r);
    }
    // Empty strings mean that the device has no stored account, which is how every test starts.
    std::string storedPlayFabId;
    std::string storedCustomId;
    void SetUp() override {
        ApiFixture::SetUp();
        // The callbacks capture the fixture and read its strings when asked, so an assignment in
        // the middle of a test takes effect without installing the double again.
        TestDoubles::HoldAccount([this] { return storedPlayFabId; }, [this] { return storedCustomId; });
    }
};

}  // namespace

TEST_F(SignInTest, DeviceCustomIdIsMadeOnceKeptAndRemade) {
    const auto id = CustomIdLoginUtils::GenCustomId();
    EXPECT_TRUE(Platform::Guid::IsGuidText(id)) << id;
    EXPECT_EQ(Platform::PlayerPrefs::GetString("RandomCustomId"), id);
    EXPECT_EQ(CustomIdLoginUtils::GenCustomId(), id);
    // The stored account's custom id wins over the device's random one, which stays in the
    // preferences untouched.
    storedCustomId = "account-custom";
    EXPECT_EQ(CustomIdLoginUtils::GenCustomId(), "account-custom");
    storedCustomId.clear();

    Platform::PlayerPrefs::SetString("RandomCustomId", "");  // empty counts as missing
    // With false a kept id is reused and a new one is made only when none is there. With true a
    // new one is made even though one is kept, as the next check shows.
    const auto second = CustomIdLoginUtils::GetRandomCustomId(false);
    EXPECT_NE(second, id);
    EXPECT_NE(CustomIdLoginUtils::GetRandomCustomId(true), second);
    CustomIdLoginUtils::RemoveRandomCustomId();
    EXPECT_EQ(Platform::PlayerPrefs::GetString("RandomCustomId"), "");
}

TEST_F(SignInTest, EveryLoginEndsWithinFiveSecondsAndLateAnswersChangeNothing) {
    // An empty id asks nothing of the backend.
    AddFault("LoginWithCustomId", FaultKind::Error);
    auto none = CustomIdLoginUtils::LoginOrLink("", {}, false);
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result().has_value());
    // The rule above was not used up, so it has to go, or the first case below would meet this
    // error instead of its own delay.
    Embedded().Faults().Clear();

    // 400 frames last longer than the five-second limit but end within the 200 extra frames run
    // after it, so the late answer does arrive while the test is still looking.
    struct Case {
        const char* name;
        FaultKind kind;
        int latencyFrames;
    } cases[] = {{"late answer", FaultKind::None, 400}, {"no answer", FaultKind::NoAnswer, 0}};
    for (const auto& c : cases) {
        AddFault("LoginWithCustomId", c.kind, c.latencyFrames);
        const double start = Platform::Clock::NowSeconds();
        // The true argument lets the login create an account for an unknown id; the linking test
        // passes false where an account must already exist.
        auto task = CustomIdLoginUtils::Login("slow-device", true, {});
        Await(task, 1000);
        const double took = Platform::Clock::NowSeconds() - start;
        // The bounds leave a little room below five seconds for rounding and a little above it for
        // the frames in which the end is noticed.
        EXPECT_GE(took, 4.99) << c.name;
        EXPECT_LT(took, 5.2) << c.name;
        auto r = task.Result();
        // Running out of time gives neither an error nor a result, so a caller that looks only at
        // Error would take it for a success.
        EXPECT_FALSE(r.Error.has_value()) << c.name;
        EXPECT_FALSE(r.Result.has_value()) << c.name;
        Frames(200);  // the late answer arrives and is dropped
        EXPECT_FALSE(task.Result().Result.has_value()) << c.name;
    }
    // LoginEmail returns a plain optional, so a timeout looks the same to its caller as a refused
    // password.
    AddFault("LoginWithEmailAddress", FaultKind::NoAnswer);
    EXPECT_FALSE(Await(EmailLoginUtils::LoginEmail("a@b.c", "pw-123456", {}), 1000).has_value());
}

TEST_F(SignInTest, UnknownCustomIdIsAttachedToTheDevicesOwnAccount) {
    // First start: no stored account, so the requested id gets an account of its own.
    auto fresh = Await(CustomIdLoginUtils::LoginOrLink("first-id", {}, false));
    ASSERT_TRUE(fresh.has_value());
    EXPECT_TRUE(fresh->NewlyCreated);

    // A device with an account: an id nobody has is linked to the device's account.
    auto device = Await(CustomIdLoginUtils::Login(CustomIdLoginUtils::GenCustomId(), true, {}));
    ASSERT_TRUE(device.Result.has_value());
    // From here the account double reports an account, which turns LoginOrLink from creating an
    // account for an unknown id to linking that id.
    storedPlayFabId = device.Result->PlayFabId;
    auto linked = Await(CustomIdLoginUtils::LoginOrLink("google-fallback-7", {}, false));
    ASSERT_TRUE(linked.has_value());
    EXPECT_EQ(linked->PlayFabId, storedPlayFabId);
    // Creation is off here, so a success can only come from the link made just before.
    auto again = Await(CustomIdLoginUtils::Login("google-fallback-7", false, {}));
    ASSERT_TRUE(again.Result.has_value());
    EXPECT_EQ(again.Result->PlayFabId, storedPlayFabId);

    // A failed link makes the whole sign-in a failure.
    AddFault("LinkCustomId", FaultKind::Error);
    EXPECT_FALSE(Await(CustomIdLoginUtils::LoginOrLink("another-new-id", {}, false)).has_value());
    // Any other error than "no account" is a failure without a fall-back.
    AddFault("LoginWithCustomId", FaultKind::Error);
    // This id was linked above and would log in normally, so the injected error alone causes the
    // failure.
    EXPECT_FALSE(Await(CustomIdLoginUtils::LoginOrLink("google-fallback-7", {}, false)).has_value());
}

TEST_F(SignInTest, WrongPasswordGivesTheBackendsErrorAndNoResult) {
    server->RegisterWithEmailAddress("player@example.com", "right-password-1", std::nullopt, {});
    auto wrong = Await(EmailLoginUtils::Login("player@example.com", "wrong-password-1", {}));
    ASSERT_TRUE(wrong.Error.has_value());
    EXPECT_NE(wrong.Error->Code, 0);
    EXPECT_FALSE(wrong.Result.has_value());
    // Login hands the backend's error on, while LoginEmail reduces the same refusal to an empty
    // optional.
    EXPECT_FALSE(
        Await(EmailLoginUtils::LoginEmail("player@example.com", "wrong-password-1", {})).has_value());
    auto right = Await(EmailLoginUtils::LoginEmail("player@example.com", "right-password-1", {}));
    ASSERT_TRUE(right.has_value());
    EXPECT_FALSE(right->SessionTicket.empty());
}

// A whole signed-in session over the real loopback road: e-mail sign-in, the full sync, a
// periodic sync, the mailbox and a purchase; then nothing secret may be in the log.
TEST_F(SignInTest, SignedInSessionSyncsOverLoopbackAndLogsNoSecret) {
    // Capturing starts before the password is first used, so the search at the end covers the
    // registration and the login too.
    AllLogs logs;
    Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
    const std::string password = "S3cret-Passw0rd!";
    server->RegisterWithEmailAddress("round@example.com", password, std::nullopt, {});
    auto login = Await(EmailLoginUtils::LoginEmail("round@example.com", password, {}));
    ASSERT_TRUE(login.has_value());
    // Host calls take their ticket from this login data, so it must be set before the first sync.
    // The forged ticket further down goes in the same way.
    APIManager::SetLoginData(login->PlayFabId, login->SessionTicket, *login);
    storedPlayFabId = login->PlayFabId;

    auto full = Await(SyncManchine::SyncWhenLogin(Holders{{"Currency", R"({"Version":3,"Gem":10})"},
                                                          {"Statistic", R"({"Version":1})"},
                                                          {"GeneralData", R"({"Version":2})"}}));
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->Error, "");
    EXPECT_TRUE(SyncManchine::CanSync());

    // The server now holds version 3: an older copy from the client is answered with it.
    QueueModel("Currency", R"({"Version":4,"Gem":12})");
    // QueueModel only puts the change in the pending list; Sync sends it and leaves the list
    // empty.
    Await(SyncManchine::Sync());
    EXPECT_TRUE(SyncManchine::PendingChanges().empty());
    // The client offers version 1 while the server holds 4, so the server's copy comes back with
    // Gem 12, the value queued above.
    auto back = Await(SyncManchine::SyncWhenLogin(Holders{{"Currency", R"({"Version":1})"}}));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->DctUpdateModels.count("Currency"), 1u);
    EXPECT_EQ(back->DctUpdateModels.at("Currency")["Gem"], 12);  // the periodic send arrived

    struct LastReason final : Orl::IGrantReceiver {
        std::string reason;
        void ApplyModifiers(const std::optional<json>&, const std::string& r) override { reason = r; }
        std::string_view ImplementationName() const override { return "LastReason"; }
    };
    auto grants = std::make_shared<LastReason>();
    Orl::APIManagerWrapper::Grants.Set(grants);
    // A reference, not a copy, so it shows the reason of the latest grant when it is read after
    // the call.
    const std::string& reason = grants->reason;
    auto mail = Await(Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailGetResponse>(
        Orl::AzureAPI::MailGetRequest(), true, false));
    EXPECT_EQ(mail.Error, "");
    EXPECT_TRUE(mail.MailInventoryServerModel.has_value());
    EXPECT_EQ(reason, "DEV_MailGet");
    auto buy = Await(Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::QUORPurchaseResponse>(
        Orl::AzureAPI::QUORPurchaseRequest(1.0f, "no-such-product"), true, true));
    EXPECT_FALSE(buy.Success);  // the server refuses what its catalogue does not price

    // A ticket that is not live: the host answers 401, the call reports it.
    APIManager::SetLoginData(login->PlayFabId, "forged-ticket", *login);
    auto forged = Await(Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailGetResponse>(
        Orl::AzureAPI::MailGetRequest(), false, false));
    EXPECT_NE(forged.Error.find("401"), std::string::npos) << forged.Error;

    // With nothing captured the searches below would pass without proving anything.
    ASSERT_FALSE(logs.lines.empty());
    const auto& secrets = Orl::APIManagerWrapper::Secrets();
    // The failure message leaves the value out, so a failing run does not print the secret itself.
    for (const std::string& secret :
         {login->SessionTicket, password, secrets.Key, secrets.Iv, std::string("forged-ticket")})
        EXPECT_FALSE(logs.Mentions(secret)) << "a secret reached the log";
    EXPECT_FALSE(logs.Mentions("\"Gem\""));  // no bodies either
}
