// One verified Google sign-in, the whole road over loopback: the browser stand-in follows the
// test provider's authorisation address to the redirect listener, the code is exchanged for an
// RS256 ID token (PKCE checked), the token goes to the sign-in web service, the backend verifies
// signature, issuer, audience, expiry and nonce, and the login result comes back and is adopted.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <thread>

#include "app/AppWiring.h"
#include "game/account/GoogleSignInUtils.h"
#include "kit/backend/APIManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/identity/TestIdentityServer.h"
#include "platform/net/HttpClient.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServices.h"
#include "server/backend/IdTokenVerifier.h"

using namespace Platform;
using namespace Brisko::PlayFabAPI;
using Server::Backend::BackendServices;

static void BM_VerifiedGoogleSignInRoundTrip(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Clock::UseVirtual(true);
    Application::ResetForTests();
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("moorvale-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    Backend::BackendSettings settings;
    settings.PasswordIterations = 1000;
    settings.Payload = {"BenchPayloadKey012345678", "1234567890123456"};
    auto server =
        std::make_shared<Server::Backend::BackendServer>(settings, dir / "backend.db", Paths::ContentDir());
    Server::GameFunctions::Register(*server);
    BackendServices::Start(Orl::HostVersion::DEV, server);
    HttpClient http;
    http.AttachToFrameLoop();
    APIManager::SetHttpClient(&http);

    Identity::TestIdentityServer idp;
    idp.Start();
    Identity::IdentitySettings identity;
    identity.Google = idp.Settings(dir / "keys.json");
    Server::Backend::InstallIdentityVerifiers(*server, identity);
    auto wiring = App::StartSignIn(identity, idp.Browser());

    for (auto _ : state) {
        auto task = Orl::GoogleSignInUtils::LoginOrLink({});
        while (!task.IsCompleted()) {
            Application::Step();
            if (!task.IsCompleted()) std::this_thread::yield();
        }
        if (!task.Result()) state.SkipWithError("sign-in failed");
    }
    wiring.reset();
    idp.Stop();
    APIManager::SetHttpClient(nullptr);
    BackendServices::Stop();
    APIManager::ResetForTests();
    Application::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_VerifiedGoogleSignInRoundTrip)->Unit(benchmark::kMillisecond);
