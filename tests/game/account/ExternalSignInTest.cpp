// Google, Facebook and Apple sign-in over the whole road: the browser stand-in, the test identity
// provider on loopback, the redirect listener, the code exchange, the sign-in web service and the
// backend's token verification. First the road that works, then a table of the ways it must end
// with nobody signed in, then the device-account fall-back with its link.
#include <gtest/gtest.h>

#include <chrono>

#include "app/AppWiring.h"
#include "game/account/AppleSignInUtils.h"
#include "game/account/FacebookSignInUtils.h"
#include "game/account/GoogleSignInUtils.h"
#include "game/account/PlayerDataManager.h"
#include "game/states/GamePlayState.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/identity/TestIdentityServer.h"
#include "server/backend/IdTokenVerifier.h"
#include "server/backend/SignInService.h"
#include "tests/game/account/PlayerDataManagerSupport.h"
#include "tests/kit/backend/ApiTestSupport.h"
#include "tests/kit/playerdata/LocalPlayerDataTestSupport.h"
#include "tests/kit/ui/RecordingDialogs.h"

using namespace ApiTest;
using namespace Platform::Backend;
using namespace Server::Backend;
using Brisko::LocalPlayerData::LocalPlayerData;
using Brisko::LocalPlayerData::LoginType;
using Game::Account::LoginStatus;
using Game::Account::PlayerDataManager;
using Platform::PlayerPrefs;
using Platform::Identity::TestIdentityServer;
using json = nlohmann::json;

namespace {

// A script for the subject, changed by the edit.
TestIdentityServer::Script For(const char* subject,
                               const std::function<void(TestIdentityServer::Script&)>& edit = {}) {
    TestIdentityServer::Script s;
    s.Subject = subject;
    if (edit) edit(s);
    return s;
}
using Script = TestIdentityServer::Script;

class ExternalSignInTest : public ApiFixture, public StoreTest::StoreFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        PlayerPrefs::SetStore(std::make_shared<Platform::MemoryKeyValueStore>());
        StoreTest::StoreFixture::Reset();
        Dask::UI::UIManager::ResetForTests();
        TestDoubles::RecordAlerts(alerts);
        PlayerDataManager::ResetForTests();
        Game::States::GamePlayState::gameManager.reset();

        ASSERT_TRUE(idp.Start());
        settings.Google = idp.Settings(Platform::Paths::DataDir() / "google-keys.json");
        settings.Google.RedirectTimeoutSeconds = 3;
        settings.Facebook = settings.Google;
        settings.Apple = settings.Google;
        InstallIdentityVerifiers(*server, settings);
        wiring = App::StartSignIn(settings, idp.Browser());

        manager = AccountTest::CreatePlayerDataManager();
        Await(manager->Setup());
    }
    void TearDown() override {
        AccountTest::StopPlayerData([](int n) { Frames(n); });
        // Kept-alive connections would hold the stopping service and provider for seconds.
        DropConnections();
        wiring.reset();
        Orl::GoogleSignInUtils::ResetForTests();
        Orl::FacebookSignInUtils::ResetForTests();
        idp.Stop();
        ApiFixture::TearDown();
    }
    // A good Google token for the subject, made without the browser (server-side checks).
    std::string TokenFor(const std::string& subject) {
        const int64_t now = server->NowMs() / 1000;
        return idp.Sign(json{{"iss", idp.BaseUrl()},
                             {"aud", settings.Google.ClientId},
                             {"sub", subject},
                             {"iat", now},
                             {"exp", now + 600},
                             {"nonce", Platform::Jwt::RandomToken(8)}});
    }
    // The account the backend holds for a Google subject, empty when none.
    std::string GoogleOwner(const std::string& subject) {
        auto r = server->LoginWithIdentityToken(IdentityProvider::Google, TokenFor(subject), false, {});
        return r.Ok() ? r.Value->PlayFabId : std::string();
    }
    void ExpectNothingSecretLogged(const AllLogs& logs, const char* what) {
        const std::string token = idp.LastIdToken();
        for (const auto& [level, line] : logs.lines) {
            if (!token.empty()) {
                EXPECT_EQ(line.find(token.substr(token.rfind('.') + 1)), std::string::npos) << what;
            }
            EXPECT_EQ(line.find("player@example.test"), std::string::npos) << what << ": " << line;
            EXPECT_EQ(line.find("test-secret"), std::string::npos) << what << ": " << line;
        }
    }

    TestIdentityServer idp;
    Platform::Identity::IdentitySettings settings;
    std::unique_ptr<App::SignInWiring> wiring;
    PlayerDataManager* manager = nullptr;
    std::vector<std::string> alerts;
};

}  // namespace

TEST_F(ExternalSignInTest, GoogleSignsInANewDeviceThroughTheVerifiedRoad) {
    AllLogs logs;
    idp.SetScript(For("google-new"));
    ASSERT_EQ(Await(manager->LoginWithGoogle()), LoginStatus::Success);
    EXPECT_EQ(idp.TokenExchanges(), 1);
    EXPECT_EQ(LocalPlayerData::GetLoginType(), LoginType::Google);
    const std::string id = LocalPlayerData::GetPlayFabId();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(APIManager::CurrentPlayFabId(), id);
    EXPECT_EQ(APIManager::Backend()->CurrentPlayerId(), id);
    // The account the service created belongs to that Google identity.
    EXPECT_EQ(GoogleOwner("google-new"), id);
    EXPECT_TRUE(alerts.empty());
    ExpectNothingSecretLogged(logs, "success");
}

TEST_F(ExternalSignInTest, EveryFailedGoogleSignInEndsWithNobodySignedIn) {
    using A = TestIdentityServer::Answer;
    // An ID token from an earlier, finished sign-in.
    idp.SetScript(For("earlier"));
    ASSERT_EQ(Await(manager->LoginWithGoogle()), LoginStatus::Success);
    const std::string earlierToken = idp.LastIdToken();
    const std::string earlierId = LocalPlayerData::GetPlayFabId();

    struct Case {
        const char* name;
        TestIdentityServer::Script script;
    } cases[] = {
        {"player cancels", For("c1", [](Script& s) { s.answer = A::Deny; })},
        {"provider error", For("c2", [](Script& s) { s.answer = A::Error; })},
        {"browser closed (time-out)", For("c3", [](Script& s) { s.answer = A::NoRedirect; })},
        {"wrong state", For("c4", [](Script& s) { s.State = "forged-state"; })},
        {"nonce of another sign-in", For("c5", [](Script& s) { s.Nonce = "someone-elses"; })},
        {"replayed token", For("c6", [&](Script& s) { s.FixedToken = earlierToken; })},
        {"wrong audience", For("c7", [](Script& s) { s.Audience = "another-app"; })},
        {"expired token", For("c8", [](Script& s) { s.ExpiresIn = -3600; })},
        {"bad signature", For("c9", [](Script& s) { s.ForeignKey = true; })},
        {"wrong issuer", For("c10", [](Script& s) { s.Issuer = "https://evil.test"; })},
        {"redirect from another issuer",
         For("c11", [](Script& s) { s.RedirectIssuer = "https://evil.test"; })},
    };
    for (const auto& c : cases) {
        AllLogs logs;
        alerts.clear();
        idp.SetScript(c.script);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Await(manager->LoginWithGoogle(), 100000), LoginStatus::Error) << c.name;
        // The wait for the browser ends at the settings' redirect time-out (real time) instead of
        // hanging; the margin is wide because a loaded machine runs the rest slowly.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
                  settings.Google.RedirectTimeoutSeconds + 60)
            << c.name;
        // The player hears of every failure, also of a token the backend refused.
        EXPECT_EQ(alerts, std::vector<std::string>{"txtLoginGGFail"}) << c.name;
        EXPECT_EQ(LocalPlayerData::GetPlayFabId(), earlierId) << c.name;
        EXPECT_EQ(GoogleOwner(c.script.Subject), "")
            << c.name << ": an account was made for an unverified token";
        EXPECT_FALSE(manager->LockSave) << c.name;
        EXPECT_FALSE(manager->IsRetryingLogin()) << c.name;
        ExpectNothingSecretLogged(logs, c.name);
    }
    // The replayed token also fails when posted straight to the service.
    EXPECT_FALSE(Await(Orl::GoogleSignInUtils::LoginWithIdToken(earlierToken, {})).has_value());
}

TEST_F(ExternalSignInTest, SignInGoesOnWhenTheProviderRotatesItsKeys) {
    idp.SetScript(For("before-rotation"));
    ASSERT_EQ(Await(manager->LoginWithGoogle()), LoginStatus::Success);
    const int fetched = idp.KeySetRequests();
    EXPECT_GT(fetched, 0) << "the keys come from the provider's published set";
    // A new key the pinned file does not hold, and the old one withdrawn.
    idp.RotateKey();
    idp.SetScript(For("after-rotation"));
    alerts.clear();
    ASSERT_EQ(Await(manager->LoginWithGoogle()), LoginStatus::Success);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(GoogleOwner("after-rotation"), LocalPlayerData::GetPlayFabId());
    EXPECT_EQ(idp.KeySetRequests(), fetched + 1) << "one fetch for the new key id, not one per token";

    // A provider that names no issuer in its redirect is still taken (not every one sends it).
    idp.SetScript(For("no-iss", [](Script& s) { s.RedirectIssuer = "-"; }));
    EXPECT_EQ(Await(manager->LoginWithGoogle()), LoginStatus::Success);
}

TEST_F(ExternalSignInTest, UnknownGoogleIdentityOnAnAccountDeviceSignsInTheDeviceAccountAndLinks) {
    ASSERT_EQ(Await(manager->LoginWithCustomId("local-device")), LoginStatus::Success);
    const std::string localId = LocalPlayerData::GetPlayFabId();
    ASSERT_FALSE(localId.empty());

    // The login request says not to create an account: the service answers 1001.
    const auto body = Orl::LoginWithGoogleRequest{"T", "tok", false, {}}.ToJson();
    std::vector<std::string> members;
    for (auto it = body.begin(); it != body.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members,
              (std::vector<std::string>{"CreateAccount", "IdToken", "InfoRequestParameters", "TitleId"}));

    idp.SetScript(For("google-linked"));
    ASSERT_EQ(Await(manager->LoginWithGoogle()), LoginStatus::Success);
    EXPECT_EQ(LocalPlayerData::GetPlayFabId(), localId);
    EXPECT_EQ(LocalPlayerData::GetLoginType(), LoginType::Google);
    EXPECT_EQ(GoogleOwner("google-linked"), localId);

    // A link is made on the account of the live session that comes with it, and needs one.
    auto link =
        Await(Orl::GoogleSignInUtils::Link(server->Settings().TitleId, "not-a-ticket", TokenFor("x")));
    ASSERT_TRUE(link.has_value());
    ASSERT_TRUE(link->Error.has_value());
    EXPECT_EQ(link->Error->Code, static_cast<int>(BackendErrorCode::NotAuthenticated));
    EXPECT_EQ(GoogleOwner("x"), "");
}

TEST_F(ExternalSignInTest, ServiceFailuresEndWithoutAnswerAndKeepTheFunctionKeyOutOfTheLog) {
    AllLogs logs;
    Orl::GoogleSignInUtils::ConfigService("http://127.0.0.1:1", "Zm9vYmFyc2VjcmV0a2V5==", "other==");
    auto r = Await(Orl::GoogleSignInUtils::Login(server->Settings().TitleId, TokenFor("y"), true, {}), 20000);
    EXPECT_FALSE(r.has_value());
    EXPECT_EQ(logs.Count(Platform::LogLevel::Error, "[GoogleSignIn] Network error: "), 1);
    EXPECT_TRUE(logs.Mentions("URL: http://127.0.0.1:1/api/loginwithgoogleaccount"));
    EXPECT_FALSE(logs.Mentions("Zm9vYmFyc2VjcmV0a2V5"));
    EXPECT_FALSE(logs.Mentions("code="));

    // A provider without settings says so at once, without opening anything.
    Orl::GoogleSignInUtils::SetProvider(std::make_shared<Platform::Identity::DesktopOAuthProvider>(
        "Google", Platform::Identity::ProviderSettings{}, [](const std::string&) -> bool {
            ADD_FAILURE() << "opened a browser without settings";
            return false;
        }));
    auto s = Orl::GoogleSignInUtils::SignIn();
    ASSERT_TRUE(s.IsCompleted());
    EXPECT_EQ(s.Result().Error, "Unknown");
    EXPECT_TRUE(logs.Mentions("Google sign-in is not configured"));
}

TEST_F(ExternalSignInTest, FacebookAlwaysMayCreateAndEndsOnCancel) {
    ASSERT_EQ(Await(manager->LoginWithCustomId("local-device")), LoginStatus::Success);
    const std::string localId = LocalPlayerData::GetPlayFabId();
    idp.SetScript(For("fb-user"));
    ASSERT_EQ(Await(manager->LoginWithFacebook()), LoginStatus::Success);
    // A new account for the Facebook user, even though the device had one.
    EXPECT_NE(LocalPlayerData::GetPlayFabId(), localId);
    EXPECT_EQ(LocalPlayerData::GetLoginType(), LoginType::Facebook);
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f);

    AllLogs logs;
    idp.SetScript(For("fb-user", [](Script& s) { s.answer = TestIdentityServer::Answer::Deny; }));
    EXPECT_EQ(Await(manager->LoginWithFacebook()), LoginStatus::Error);
    EXPECT_EQ(logs.Count(Platform::LogLevel::Error, "User cancelled login"), 1);
    EXPECT_FALSE(manager->IsRetryingLogin());
}

TEST_F(ExternalSignInTest, AppleIsNotSupportedHereButItsRoadWorksOverAProvider) {
    auto provider = std::make_shared<Platform::Identity::DesktopOAuthProvider>(
        "Apple", settings.Apple, idp.Browser(), [this]() -> Platform::HttpClient& { return *http; });
    {
        // The platform check: no client on this desktop.
        Orl::AppleSignInUtils apple(Platform::Identity::AppleSignIn::OverProvider(provider));
        EXPECT_FALSE(apple.HasClient());
        EXPECT_FALSE(Await(apple.LoginOrLink({})).has_value());
        EXPECT_EQ(alerts, std::vector<std::string>{"txtLoginAppleFail"});
        EXPECT_EQ(Await(apple.SignInSilently()).Error, std::optional<std::string>("NotSupported"));
    }

    Orl::AppleSignInUtils apple(Platform::Identity::AppleSignIn::OverProvider(provider), true);
    // Silent sign-in needs a remembered user; text that is no record is reported and kept.
    EXPECT_EQ(Await(apple.SignInSilently()).Error, std::optional<std::string>("NoCachedCredential"));
    PlayerPrefs::SetString("AppleSignIn", "not a record");
    EXPECT_EQ(Await(apple.SignInSilently()).Error, std::optional<std::string>("InvalidCachedCredential"));
    EXPECT_EQ(PlayerPrefs::GetString("AppleSignIn"), "not a record");
    PlayerPrefs::DeleteKey("AppleSignIn");

    // A device with an account: the unknown Apple identity is linked to it.
    ASSERT_EQ(Await(manager->LoginWithCustomId("local-device")), LoginStatus::Success);
    const std::string localId = LocalPlayerData::GetPlayFabId();
    idp.SetScript(For("apple-user"));
    auto r = Await(apple.LoginOrLink(PlayerDataManager::GenRequestParams()));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->PlayFabId, localId);
    // Only the user id is remembered, never the token.
    const auto stored = json::parse(PlayerPrefs::GetString("AppleSignIn"));
    EXPECT_EQ(stored["User"], "apple-user");
    EXPECT_EQ(stored["IdentityToken"], "");

    // A token refused by the backend gives no result.
    idp.SetScript(For("apple-2", [](Script& s) { s.ExpiresIn = -3600; }));
    EXPECT_FALSE(Await(apple.AutoLogin({})).has_value());
    // Asked for by the player, the refusal is told to them.
    alerts.clear();
    EXPECT_FALSE(Await(apple.LoginOrLink({})).has_value());
    EXPECT_EQ(alerts, std::vector<std::string>{"txtLoginAppleFail"});
}
