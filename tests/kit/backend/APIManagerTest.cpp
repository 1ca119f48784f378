/*
 * Follows a backend call from the request record to the filled response. Request names carry the
 * host version, the host table turns a name into an address, and the JSON answer is read into a
 * response record whose Error text reports any failure. The host calls run against a local HTTP
 * stub with one path for each shape of answer, the cloud functions against an embedded backend
 * with injected faults. Version, host table, login data, overlay and payload secrets are static,
 * so they must be set before a request is built or sent, and tests that change them directly reset
 * them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/account/CloudFunctionRecords.h"
#include "game/account/HostFunctionRecords.h"
#include "kit/crypto/CryptoUtils.h"
#include "platform/async/TaskScheduler.h"
#include "platform/net/LocalServiceHost.h"
#include "server/backend/EmbeddedBackend.h"
#include "tests/kit/backend/ApiTestSupport.h"

using namespace ApiTest;
using json = nlohmann::json;
using Platform::LogLevel;

namespace {

// Builds a host table from literal rows, both for the lookup test and for the stub addresses in
// HostCallTest.
std::shared_ptr<Orl::OrlAzureHostVersion> Table(std::vector<AzureFunctionUrlHost> hosts) {
    auto t = std::make_shared<Orl::OrlAzureHostVersion>();
    t->LstHosts = std::move(hosts);
    return t;
}

}  // namespace

// The full name is matched as a whole, never split at an underscore. DEV_Mail_Get is found because
// host "DEV_Mail", an underscore and "Get" spell it, though a host "DEV" is also in the table.
// DEV_MailGet fits two rows, and the earlier one is taken.
TEST(AzureHostTable, FindsTheRowWhoseHostAndNameSpellTheFullName) {
    auto t = Table({{"PROD1", {{"MailGet", "http://prod1/mail"}}},
                    {"DEV", {{"SyncModelAzure", "http://dev/sync"}, {"MailGet", "http://dev/mail"}}},
                    {"DEV", {{"MailGet", "http://dev2/mail"}}},
                    {"DEV_Mail", {{"Get", "http://odd/get"}}}});
    struct Case {
        const char* name;
        std::optional<std::string> url;
    } cases[] = {
        {"DEV_MailGet", "http://dev/mail"},  // first matching host wins; the PROD1 row is not used
        {"PROD1_MailGet", "http://prod1/mail"},
        {"MailGet", std::nullopt},      // a plain name matches only a
                                        // host + "_" + name spelling it
        {"dev_MailGet", std::nullopt},  // ordinal, case-sensitive
        {"DEV_Mail_Get", "http://odd/get"},
        {"DEV_", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(t->GetUrl(c.name), c.url) << c.name;
}

TEST(BackendRecords, NamesCarryTheHostVersionAndFieldsKeepTheirOrder) {
    // The version goes in front of the name when a request is constructed, so it has to be set
    // first. With an empty version the name stays plain, without an underscore.
    APIRequest::Version = "PROD1";
    Orl::PlayFabAPI::RestoreAccountRequest restore("ABC123");
    EXPECT_EQ(restore.ToJsonText(),
              R"({"APIName":"PROD1_RestoreAccount","PLAYFAB_TEST":null,"PlayFabId":"ABC123"})");

    // The ticket given here appears as SessionTicket in the requests below. It stays until
    // ResetForTests at the end.
    APIManager::SetLoginData("P1", "ticket-1", {});
    Orl::AzureAPI::MailClaimRewardRequest all;
    EXPECT_EQ(all.ToJsonText(),
              R"({"APIName":"PROD1_MailClaimReward","PLAYFAB_TEST":null,"SessionTicket":"ticket-1",)"
              R"("ModifyReason":"","EncryptData":null,"MailId":null,"ClaimAll":true})");
    // Whether a mail id is given decides the scope: without one MailId is null and ClaimAll true,
    // with one ClaimAll is false. Deleting follows the same rule.
    Orl::AzureAPI::MailClaimRewardRequest one("m7");
    EXPECT_EQ(one.ToJson()["MailId"], "m7");
    EXPECT_EQ(one.ToJson()["ClaimAll"], false);
    EXPECT_EQ(Orl::AzureAPI::MailDeleteRequest("m7").ToJson()["DeleteAll"], false);

    std::vector<Orl::QuilloQuestProgress> list{{1, 2, false}};
    Orl::PlayFabAPI::SEIQuestCompleteRequest quests(list);
    list.push_back({2, 3, true});
    // The request keeps its own copy of the list. Neither this change from 2 to 99 nor the added
    // second entry shows up in the JSON.
    list[0].Progress = 99;
    EXPECT_EQ(quests.ToJson()["ProgressList"].dump(), R"([{"ID":1,"Progress":2,"Claim":false}])");

    APIRequest::Version.clear();
    EXPECT_EQ(Orl::AzureAPI::MailGetRequest().APIName, "MailGet");
    APIManager::ResetForTests();
}

TEST(BackendRecords, ResponsesReadPresentKeysAndRejectWrongTypes) {
    Orl::PlayFabAPI::SEIQuestCompleteResponse r;
    // Three kinds of input at once: a null Error reads as empty text, the number 3.5 becomes the
    // text "3.5" in ApiLog, and the missing SEIWalletData leaves its optional empty.
    r.ReadJson(json::parse(R"({"Error":null,"ApiLog":{"Price":3.5,"Note":"x"},"TotalQuestComplete":[4,5]})"));
    EXPECT_EQ(r.Error, "");
    EXPECT_EQ(r.ApiLog.at("Price"), "3.5");  // the server's log may hold numbers
    EXPECT_EQ(r.TotalQuestComplete, (std::vector<int>{4, 5}));
    EXPECT_FALSE(r.SEIWalletData.has_value());

    Orl::AzureAPI::QUORPurchaseResponse q;
    // ReadJson throws rather than guessing at a value. The calls further down turn such exceptions
    // into the Error text of the record.
    EXPECT_THROW(q.ReadJson(json::parse(R"({"Success":"yes"})")), std::exception);
    EXPECT_THROW(q.ReadJson(json::parse(R"([1,2])")), std::exception);
}

TEST(CryptoUtilsTest, RoundTripsAndRaisesOnBadInput) {
    const std::string key = "TestPayloadKey0123456789", iv = "1029384756102938";
    const auto empty = Brisko::Crypto::CryptoUtils::EncryptString(key, iv, "");
    // 24 base64 characters ending in two padding signs hold 16 bytes (18 less 2), so even empty
    // text produces a full cipher block.
    EXPECT_EQ(empty.size(), 24u);
    EXPECT_EQ(empty.substr(22), "==");
    EXPECT_EQ(Brisko::Crypto::CryptoUtils::DecryptString(key, iv, empty), "");
    // The second text is exactly 16 bytes long and so ends on a block boundary; the third has
    // characters of several bytes each, which must come back unchanged.
    for (const std::string text : {"a", "0123456789abcdef", "Grüße, 温泉 ♨"}) {
        const auto enc = Brisko::Crypto::CryptoUtils::EncryptString(key, iv, text);
        // The same key, IV and text give the same result each time. The purchase test relies on
        // this when it compares two requests.
        EXPECT_EQ(enc, Brisko::Crypto::CryptoUtils::EncryptString(key, iv, text));
        EXPECT_EQ(Brisko::Crypto::CryptoUtils::DecryptString(key, iv, enc), text);
    }
    EXPECT_THROW(Brisko::Crypto::CryptoUtils::EncryptString("short", iv, "x"), std::runtime_error);
    EXPECT_THROW(Brisko::Crypto::CryptoUtils::DecryptString(key, iv, "not base64!"), std::runtime_error);
    try {
        Brisko::Crypto::CryptoUtils::DecryptString(key, "6543210987654321", empty);
        ADD_FAILURE() << "a wrong IV must not decrypt";
    } catch (const std::runtime_error& e) {
        // Exception texts can end up in a log, so the key must not appear in this one.
        EXPECT_EQ(std::string(e.what()).find(key), std::string::npos);
    }
}

TEST(BackendRecords, PurchasePriceTravelsOnlyEncryptedWithTheProduct) {
    // The secrets must be there before the requests are constructed: EncryptData is already filled
    // before any JSON is made.
    Orl::APIManagerWrapper::SetSecrets({BackendTest::kPayloadKey, BackendTest::kPayloadIv});
    Orl::AzureAPI::QUORPurchaseRequest a(12.5f, "pack_small"), b(12.5f, "pack_small");
    ASSERT_TRUE(a.EncryptData.has_value());
    EXPECT_EQ(a.EncryptData, b.EncryptData);
    EXPECT_EQ(Brisko::Crypto::CryptoUtils::DecryptString(BackendTest::kPayloadKey, BackendTest::kPayloadIv,
                                                         *a.EncryptData),
              "12.5");
    const auto body = a.ToJsonText();
    // The price is searched for in the whole body, not in one field, so it cannot slip out under
    // another name either. The product id stays readable.
    EXPECT_EQ(body.find("12.5"), std::string::npos);
    EXPECT_EQ(a.ToJson()["ProductId"], "pack_small");
    Orl::APIManagerWrapper::ResetForTests();
}

// ---- the function-host road against answers of every shape ---------------------------------

class HostCallTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        // Echoes the MailId from the request, so a matching id in the response shows that the body
        // arrived and was read.
        stub.Handle("POST", "/ok", [](const Platform::ServiceRequest& r) {
            auto in = json::parse(r.body);
            return Platform::ServiceResponse{
                200, "application/json",
                json{{"Error", ""}, {"MailId", in.value("MailId", "")}, {"Modifiers", {{"AddGem", 3}}}}
                    .dump()};
        });
        stub.Handle("POST", "/refused", [](const Platform::ServiceRequest&) {
            return Platform::ServiceResponse{200, "application/json",
                                             R"({"Error":"Mail not found","Modifiers":null})"};
        });
        stub.Handle("POST", "/notjson", [](const Platform::ServiceRequest&) {
            return Platform::ServiceResponse{200, "text/plain", "<html>"};
        });
        stub.Handle("POST", "/wrongtype", [](const Platform::ServiceRequest&) {
            return Platform::ServiceResponse{200, "application/json", R"({"MailId":42})"};
        });
        stub.Handle("POST", "/empty", [](const Platform::ServiceRequest&) {
            return Platform::ServiceResponse{200, "application/json", ""};
        });
        stub.Handle("POST", "/null", [](const Platform::ServiceRequest&) {
            return Platform::ServiceResponse{200, "application/json", " null "};
        });
        stub.Handle("POST", "/e500", [](const Platform::ServiceRequest&) {
            return Platform::ServiceResponse{500, "application/json", R"({"Error":"from the body"})"};
        });
        stub.Handle("POST", "/slow", [](const Platform::ServiceRequest&) {
            // Long enough to outlast a timeout of 1, and to keep a call open while its client is
            // dropped.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return Platform::ServiceResponse{200, "application/json", "{}"};
        });
        // Port 0 asks for any free port, so the address is known only once the host runs. The rows
        // below therefore have to be built after this call.
        ASSERT_TRUE(stub.Start(0));
        std::vector<AzureFunctionUrl> rows;
        // The name "missing" is left out on purpose of the rows, so a test can ask for a function
        // without an address.
        for (const char* n : {"ok", "refused", "notjson", "wrongtype", "empty", "null", "e500", "slow"})
            rows.push_back({n, stub.BaseUrl() + "/" + n});
        APIManager::AzureHost = Table({{"DEV", rows}});
        APIRequest::Version = "DEV";
        // Showing adds the option's number and hiding adds -1, so {1, -1} reads as LoadingIcon
        // shown once and then taken down.
        APIManager::LoadingOverlay = {[this](LoadingOption o) { overlay.push_back(static_cast<int>(o)); },
                                      [this] { overlay.push_back(-1); }};
    }
    void TearDown() override {
        // The client's connections go before the host they talk to, and the base fixture comes
        // last.
        DropConnections();
        stub.Stop();
        ApiFixture::TearDown();
    }
    // Sends the same delete request to any stub path by overwriting its name. Setting APIName
    // directly skips the constructor's prefix, so DEV_ is added by hand.
    Orl::AzureAPI::MailDeleteResponse Call(const char* name, int timeout = 0) {
        Orl::AzureAPI::MailDeleteRequest req("m1");
        req.APIName = std::string("DEV_") + name;
        return Await(APIManager::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(
            req, true, LoadingOption::LoadingIcon, timeout));
    }
    Platform::LocalServiceHost stub;
    std::vector<int> overlay;
};

TEST_F(HostCallTest, EveryFailureEndsWithAFilledRecordAndOneErrorLine) {
    struct Case {
        const char* name;
        int timeout;
        std::string errorStart;
    } cases[] = {
        {"notjson", 0, "[json.exception.parse_error"},
        {"wrongtype", 0, "[json.exception.type_error"},
        {"empty", 0, "No response "},
        {"null", 0, "No response "},
        {"e500", 0, "HTTP/1.1 500"},  // the body of an error answer is not read
        {"slow", 1, "Request timeout"},
        {"missing", 0, "No address in the host table for DEV_missing"},
    };
    for (const auto& c : cases) {
        AllLogs logs;
        overlay.clear();
        auto r = Call(c.name, c.timeout);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. The rest of a library's message may vary.
        EXPECT_EQ(r.Error.rfind(c.errorStart, 0), 0u) << c.name << ": " << r.Error;
        EXPECT_EQ(r.MailId, "") << c.name;
        EXPECT_FALSE(r.Modifiers.has_value()) << c.name;
        // The log line holds the full name and the same error text as the record, and it must
        // appear exactly once per failed call.
        EXPECT_EQ(logs.Count(LogLevel::Error, std::string("DEV_") + c.name + ":   " + c.errorStart), 1)
            << c.name;
        // The overlay is checked only for names that have an address. Each of those calls must
        // show it once and hide it once, whatever went wrong.
        if (std::string(c.name) != "missing") {
            EXPECT_EQ(overlay, (std::vector<int>{1, -1})) << c.name;
        }
    }
}

TEST_F(HostCallTest, SuccessReadsTheRecordAndEmptyNameSendsNothing) {
    auto ok = Call("ok");
    EXPECT_EQ(ok.Error, "");
    EXPECT_EQ(ok.MailId, "m1");
    ASSERT_TRUE(ok.Modifiers.has_value());
    EXPECT_EQ((*ok.Modifiers)["AddGem"], 3);

    overlay.clear();
    AllLogs logs;
    Orl::AzureAPI::MailDeleteRequest req("m1");
    // With no name the call ends before anything is sent: the task is already complete, the
    // overlay is untouched and no request is pending. The failure is still logged once and
    // returned in the record.
    req.APIName.clear();
    auto task =
        APIManager::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(req, true, LoadingOption::LoadingIcon);
    // This check ends the test if it fails, so Result is not read from a task that is still
    // running.
    ASSERT_TRUE(task.IsCompleted());  // nothing to wait for
    EXPECT_EQ(task.Result().Error, "Function name can't null");
    EXPECT_TRUE(overlay.empty());
    EXPECT_EQ(logs.Count(LogLevel::Error, "Function name can't null"), 1);
    EXPECT_EQ(http->Pending(), 0u);
}

TEST_F(HostCallTest, ACallStillWaitingWhenItsClientIsDroppedUnwindsWithoutTouchingIt) {
    Orl::AzureAPI::MailDeleteRequest req("m1");
    req.APIName = "DEV_slow";
    auto task =
        APIManager::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(req, true, LoadingOption::LoadingIcon);
    ASSERT_FALSE(task.IsCompleted());
    // Forgets that the overlay was shown, so the -1 expected below can come only from the
    // cancelled call as it unwinds.
    overlay.clear();
    DropConnections();  // the client goes while the call waits
    Platform::Async::TaskScheduler::CancelAll();
    ASSERT_FALSE(overlay.empty());
    EXPECT_EQ(overlay.back(), -1) << "the overlay still comes down";
}

TEST_F(HostCallTest, WrapperHandsOnGrantsBlocksInputAndAlertsOnlyWhenAsked) {
    // What the player and the save owner would see of the calls.
    struct Recorder final : Orl::IGrantReceiver, Orl::ICallFeedback {
        std::vector<std::pair<std::optional<json>, std::string>> grants;
        std::vector<std::string> events, alerts;
        void ApplyModifiers(const std::optional<json>& m, const std::string& reason) override {
            grants.emplace_back(m, reason);
        }
        void ShowInputBlocker() override { events.push_back("block"); }
        void HideInputBlocker() override { events.push_back("unblock"); }
        void ShowErrorAlert(const std::string& m) override { alerts.push_back(m); }
        std::string_view ImplementationName() const override { return "Recorder"; }
    };
    auto recorder = std::make_shared<Recorder>();
    // One object fills both roles, so grants, input blocking and alerts can be compared in one
    // place. The shared pointer and the references below keep the test's view of it valid
    // throughout.
    Orl::APIManagerWrapper::Grants.Set(recorder);
    Orl::APIManagerWrapper::Feedback.Set(recorder);
    auto& grants = recorder->grants;
    auto& events = recorder->events;
    auto& alerts = recorder->alerts;

    // A minimal wrapped request. It passes the bare name, and the wrapper's constructor adds the
    // version, so "ok" goes out as DEV_ok.
    struct Req : Orl::APIRequestWrapper {
        Req(const char* name, std::string reason) : APIRequestWrapper(name, std::move(reason)) {}
    };
    // The first flag asks for the input blocker and the second for an alert on failure.
    auto ok = Await(
        Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(Req("ok", ""), true, false));
    EXPECT_EQ(ok.Error, "");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grants[0].second, "DEV_ok");  // no reason given: the prefixed name
    EXPECT_EQ((*grants[0].first)["AddGem"], 3);
    EXPECT_EQ(events, (std::vector<std::string>{"block", "unblock"}));
    // The client's overlay shows for every wrapped call, whatever showLoading says.
    (void)Await(Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(Req("ok", "gift"),
                                                                                         false, false));
    EXPECT_EQ(grants[1].second, "gift");
    // Still two events from the first call: without the first flag the wrapper neither blocks nor
    // unblocks input.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(overlay, (std::vector<int>{1, -1, 1, -1}));

    {
        AllLogs logs;
        auto bad = Await(Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(
            Req("refused", ""), false, true));
        EXPECT_EQ(bad.Error, "Mail not found");
        EXPECT_EQ(alerts, (std::vector<std::string>{"Mail not found"}));
        EXPECT_EQ(logs.Count(LogLevel::Error, "Mail not found"), 2);  // the client's line and the wrapper's
        // The receiver is called for the refused request as well, with an empty optional, so an
        // implementation has to cope with modifiers that are absent.
        EXPECT_FALSE(grants.back().first.has_value());
    }
    (void)Await(Orl::APIManagerWrapper::CallAzureHost<Orl::AzureAPI::MailDeleteResponse>(Req("refused", ""),
                                                                                         false, false));
    // The second refusal did not ask for an alert, so the count stays at one.
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(grants.size(), 4u);  // failures hand on their (absent) grants too
}

// ---- the cloud-function road -----------------------------------------------------------------

TEST_F(ApiFixture, CloudFunctionsYieldRecordsOrErrorsAndAlwaysEnd) {
    APIRequest::Version = "DEV";
    auto* embedded = BackendServices::Backend();
    // The calls below run as this signed-in client, so signing in has to come first.
    SignInClient("cloud-device");

    auto info = Await(APIManager::CallFunction<Orl::PlayFabAPI::GetAccountEmailInfoResponse>(
        Orl::PlayFabAPI::GetAccountEmailInfoRequest()));
    EXPECT_EQ(info.Error, "");

    using Platform::Backend::FaultKind;
    using Platform::Backend::FaultRule;
    struct Case {
        FaultKind kind;
        std::string errorStart;
    } cases[] = {
        {FaultKind::Error, "Injected failure"},
        {FaultKind::Malformed, "[json.exception"},
        {FaultKind::NoAnswer, "Request timeout"},
    };
    for (const auto& c : cases) {
        FaultRule rule;
        rule.Operation = "ExecuteFunction";
        rule.Kind = c.kind;
        // The fault is used up by one ExecuteFunction call, so each case meets its own fault and
        // none is left for the next case or for the unknown function at the end.
        rule.Remaining = 1;
        embedded->Faults().Add(rule);
        AllLogs logs;
        // With NoAnswer nothing ever comes back, and the call ends only through its own timeout.
        // The 4000 given to Await leaves room for that.
        auto r = Await(APIManager::CallFunction<Orl::PlayFabAPI::SEIDummyTransactionResponse>(
                           Orl::PlayFabAPI::SEIDummyTransactionRequest("ev")),
                       4000);
        EXPECT_EQ(r.Error.rfind(c.errorStart, 0), 0u) << r.Error;
        EXPECT_FALSE(r.Completed);
        EXPECT_EQ(logs.Count(LogLevel::Error, c.errorStart), 1);
    }
    // Unknown function: the backend's own error message.
    struct Unknown : APIRequest {
        Unknown() : APIRequest("NoSuchFunction") {}
    };
    auto unknown = Await(APIManager::CallFunction<APIResponse>(Unknown()));
    // Only the presence of an error is checked, since its wording belongs to the backend.
    EXPECT_FALSE(unknown.Error.empty());
}
