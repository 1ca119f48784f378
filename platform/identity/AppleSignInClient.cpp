/*
 * Offers the Apple sign-in operations on top of a general identity provider, and reports the
 * current platform as unsupported. Both logins run one coroutine that turns the provider's result
 * into a credential or an Apple error code and calls back directly. Credential state answers are
 * queued instead and arrive only when Update is called.
 */
#include "platform/identity/AppleSignInClient.h"

#include <vector>

namespace Platform::Identity {

const char* ToString(AppleAuthorizationErrorCode code) {
    switch (code) {
        case AppleAuthorizationErrorCode::Unknown:
            return "Unknown";
        case AppleAuthorizationErrorCode::Canceled:
            return "Canceled";
        case AppleAuthorizationErrorCode::InvalidResponse:
            return "InvalidResponse";
        case AppleAuthorizationErrorCode::NotHandled:
            return "NotHandled";
        case AppleAuthorizationErrorCode::Failed:
            return "Failed";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn about a
    // missing enumerator.
    return "Unknown";
}

bool AppleSignIn::IsCurrentPlatformSupported() {
    return false;
}

namespace {

class ProviderAppleClient final : public IAppleSignInClient {
public:
    explicit ProviderAppleClient(std::shared_ptr<IIdentityProvider> provider)
        : _provider(std::move(provider)) {}

    void GetCredentialState(const std::string& user, std::function<void(AppleCredentialState)> onState,
                            ErrorCallback onError) override {
        // The browser road keeps no authorisation between runs; every token is verified by the
        // server anyway, so a known user counts as authorised while the provider is there.
        if (!_provider || !_provider->IsAvailable()) {
            Queue([onError] { onError(AppleAuthorizationErrorCode::NotHandled); });
            return;
        }
        // Whether the user is known is worked out now, so the queued call keeps no reference to
        // the caller's string. Revoked and Transferred are never reported.
        Queue([onState, known = !user.empty()] {
            onState(known ? AppleCredentialState::Authorized : AppleCredentialState::NotFound);
        });
    }
    void QuickLogin(CredentialCallback onCredential, ErrorCallback onError) override {
        Run(false, std::move(onCredential), std::move(onError)).Forget();
    }
    // The options are ignored, so 1, 2 and 3 all start the same interactive sign-in.
    void LoginWithAppleId(int, CredentialCallback onCredential, ErrorCallback onError) override {
        Run(true, std::move(onCredential), std::move(onError)).Forget();
    }
    void Update() override {
        // Moved out first, so a callback that queues another one does not disturb this loop; the
        // new one waits for the next Update.
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& f : pending) f();
    }

private:
    void Queue(std::function<void()> f) { _pending.push_back(std::move(f)); }

    // Callbacks are taken by value because the coroutine can outlive the call that started it.
    Async::Task<void> Run(bool interactive, CredentialCallback onCredential, ErrorCallback onError) {
        // This copy keeps the provider alive across the await, and nothing after the await touches
        // the client itself.
        auto provider = _provider;
        if (!provider) {
            onError(AppleAuthorizationErrorCode::NotHandled);
            co_return;
        }
        IdentityResult r = co_await provider->SignIn(interactive);
        if (r.Ok()) {
            onCredential(AppleCredential{r.Subject, r.IdToken, true});
        } else if (r.Error == IdentityError::Cancelled) {
            onError(AppleAuthorizationErrorCode::Canceled);
        } else if (r.Error == IdentityError::NotConfigured || r.Error == IdentityError::NotSupported) {
            // Kept apart from Failed so the caller can tell an unavailable sign-in from an attempt
            // that went wrong.
            onError(AppleAuthorizationErrorCode::NotHandled);
        } else {
            onError(AppleAuthorizationErrorCode::Failed);
        }
    }

    std::shared_ptr<IIdentityProvider> _provider;
    std::vector<std::function<void()>> _pending;
};

}  // namespace

// A null provider is accepted; the client then answers each request with NotHandled.
std::unique_ptr<IAppleSignInClient> AppleSignIn::OverProvider(std::shared_ptr<IIdentityProvider> provider) {
    return std::make_unique<ProviderAppleClient>(std::move(provider));
}

}  // namespace Platform::Identity
