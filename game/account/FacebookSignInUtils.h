#pragma once
// Sign-in with a Facebook account over the identity provider (the browser road with Facebook's
// addresses): the provider's ID token goes to the backend's Facebook login, which verifies it and
// always may create the account. No linking, no fall-back account. Every step is bounded: a
// cancelled, failed or unanswered Facebook login ends as a failed sign-in with no result. The
// game's clock is never paused for the provider's screens.
#include <memory>
#include <optional>

#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/identity/IdentityProvider.h"

namespace Orl {

struct LoginWithFbResponse {
    std::optional<Platform::Backend::BackendError> Error;
    std::optional<Platform::Backend::LoginResult> Result;
};

class FacebookSignInUtils {
public:
    static constexpr int kLoginTimeoutMs = 5000;

    static void SetProvider(std::shared_ptr<Platform::Identity::IIdentityProvider> provider);
    static Platform::Identity::IIdentityProvider* Provider() { return _provider.get(); }

    // Makes the provider ready: true when a sign-in can be tried (logged otherwise).
    static Platform::Async::Task<bool> SignIn();
    static Platform::Async::Task<LoginWithFbResponse> Login(
        Platform::Backend::CombinedInfoRequest infoParams);
    static Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> LoginOrLink(
        Platform::Backend::CombinedInfoRequest infoParams);

    static void ResetForTests() { _provider.reset(); }

private:
    static inline std::shared_ptr<Platform::Identity::IIdentityProvider> _provider;
};

}  // namespace Orl
