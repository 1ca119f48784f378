/*
 * Signs in with Facebook in two stages: the identity provider yields a token, and the backend
 * turns the token into a login. LoginOrLink is the whole path, checking the provider with SignIn
 * before it calls Login. SetProvider has to come first, as without a provider both stages end with
 * no login.
 */
#include "game/account/FacebookSignInUtils.h"

#include "game/account/LoginCompletion.h"
#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "platform/backend/IHostedBackend.h"

namespace Orl {

using namespace Platform::Backend;
using Brisko::PlayFabAPI::APIManager;
using Platform::Async::Task;

void FacebookSignInUtils::SetProvider(std::shared_ptr<Platform::Identity::IIdentityProvider> provider) {
    _provider = std::move(provider);
}

// Only reports whether the provider can be used; the player's actual sign-in happens in Login.
// Nothing is awaited, so the task is returned already finished.
Task<bool> FacebookSignInUtils::SignIn() {
    if (_provider && _provider->IsAvailable()) return Task<bool>::FromResult(true);
    Game::Log::Error(
        "Failed to Initialize the Facebook SDK in awake: " +
        (_provider ? _provider->UnavailableReason() : std::string("no Facebook provider in this build")));
    return Task<bool>::FromResult(false);
}

Task<LoginWithFbResponse> FacebookSignInUtils::Login(CombinedInfoRequest infoParams) {
    // The local copy keeps the provider alive during the wait, even if SetProvider replaces it
    // meanwhile.
    auto provider = _provider;
    if (!provider) co_return LoginWithFbResponse{};
    auto signIn = co_await provider->SignIn(true);
    if (!signIn.Ok()) {
        Game::Log::Error(std::string("User cancelled login (") + Platform::Identity::ToString(signIn.Error) +
                         ")");
        co_return LoginWithFbResponse{};
    }
    auto backend = APIManager::SharedBackend();
    auto rec = co_await detail::RunBounded<LoginResult>(
        [&](ResultCallback<LoginResult> ok, ErrorCallback err) {
            if (!backend) throw std::runtime_error("no hosted backend");
            // Account creation is always on here, so an unknown Facebook identity gets a new
            // account and no link to the device's account is tried.
            backend->LoginWithIdentityToken(IdentityProvider::Facebook, signIn.IdToken, true, infoParams,
                                            std::move(ok), std::move(err));
        },
        kLoginTimeoutMs);
    co_return LoginWithFbResponse{rec->error, rec->result};
}

Task<std::optional<LoginResult>> FacebookSignInUtils::LoginOrLink(CombinedInfoRequest infoParams) {
    if (!co_await SignIn()) co_return std::nullopt;
    auto r = co_await Login(infoParams);
    // A cancelled sign-in or a time-out has neither Error nor Result, so it passes both branches
    // unlogged and returns none.
    if (r.Error) {
        Game::Log::Error("Error logging in with Facebook: " + r.Error->Message);
    } else if (r.Result) {
        Game::Log::Info("Logged in with Facebook");
    }
    co_return r.Result;
}

}  // namespace Orl
