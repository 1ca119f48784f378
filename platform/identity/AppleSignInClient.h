#pragma once
// The Apple sign-in client the game's Apple sign-in talks to: a platform check, the state of a
// stored user's authorisation, a quick login that reuses one, and the full login with an Apple
// ID. Callbacks run on the main thread. This desktop has no Apple sign-in: the platform client
// reports itself unsupported. The same operations over the browser road (a provider of
// IIdentityProvider) serve tests and any platform that gets an Apple web client later.
#include <functional>
#include <memory>
#include <string>

#include "platform/identity/IdentityProvider.h"

namespace Platform::Identity {

enum class AppleCredentialState { Authorized, Revoked, NotFound, Transferred };
enum class AppleAuthorizationErrorCode { Unknown, Canceled, InvalidResponse, NotHandled, Failed };
const char* ToString(AppleAuthorizationErrorCode code);

struct AppleCredential {
    std::string User;
    std::string IdentityToken;  // the token's bytes (UTF-8 text for an Apple ID credential)
    bool IsAppleIdCredential = true;
};

class IAppleSignInClient {
public:
    using CredentialCallback = std::function<void(const AppleCredential&)>;
    using ErrorCallback = std::function<void(AppleAuthorizationErrorCode)>;
    virtual ~IAppleSignInClient() = default;
    virtual void GetCredentialState(const std::string& user,
                                    std::function<void(AppleCredentialState)> onState,
                                    ErrorCallback onError) = 0;
    virtual void QuickLogin(CredentialCallback onCredential, ErrorCallback onError) = 0;
    // options: 1 full name, 2 e-mail (3 both).
    virtual void LoginWithAppleId(int options, CredentialCallback onCredential, ErrorCallback onError) = 0;
    // Delivers pending callbacks; called once a frame.
    virtual void Update() = 0;
};

class AppleSignIn {
public:
    // False on this desktop: there is no Apple sign-in client for it.
    static bool IsCurrentPlatformSupported();
    static constexpr const char* kNotSupported = "Sign in with Apple is not supported on this platform";
    // The client operations over a browser sign-in provider.
    static std::unique_ptr<IAppleSignInClient> OverProvider(std::shared_ptr<IIdentityProvider> provider);
};

}  // namespace Platform::Identity
