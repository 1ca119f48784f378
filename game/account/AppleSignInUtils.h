#pragma once
// Sign in with Apple. The Apple sign-in client gives an identity token; the backend verifies it
// and signs in (or, for an Apple identity without an account on a device that has one, the
// device's custom-id account is signed in and the Apple identity linked to it). The last Apple
// user is remembered under "AppleSignIn" (user id only, never the token) so that a later start
// can sign in without a prompt. Where the platform has no Apple sign-in there is no client and
// every sign-in ends at once with "NotSupported". Every wait is bounded.
#include <memory>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/identity/AppleSignInClient.h"

namespace Orl {

struct AppleIdCredential {
    std::string User;
    std::string IdentityToken;  // always written empty
};

struct AppleSignInResult {
    std::optional<std::string> Error;
    std::optional<std::string> IdentityToken;
};

struct LoginWithApplePlayFabResponse {
    std::optional<Platform::Backend::BackendError> Error;
    std::optional<Platform::Backend::LoginResult> Result;
};

class AppleSignInUtils {
public:
    static constexpr const char* _playerPrefKey = "AppleSignIn";
    static constexpr int kLoginTimeoutMs = 5000;
    // The Apple screens belong to the player; still, a client that never answers must not hold
    // the sign-in for ever.
    static constexpr double kPromptLimitSeconds = 300;
    static constexpr double kStateLimitSeconds = 30;

    // No client: the platform has no Apple sign-in. The client is used only when the platform
    // check says it is supported, unless forceClient (tests and the browser road).
    explicit AppleSignInUtils(std::unique_ptr<Platform::Identity::IAppleSignInClient> client,
                              bool forceClient = false);
    ~AppleSignInUtils();

    bool HasClient() const;

    Platform::Async::Task<AppleSignInResult> SignIn();
    Platform::Async::Task<AppleSignInResult> SignInSilently();
    Platform::Async::Task<LoginWithApplePlayFabResponse> Login(
        std::string identityToken, bool createAccount, Platform::Backend::CombinedInfoRequest infoParams);
    Platform::Async::Task<std::optional<Platform::Backend::BackendError>> Link(std::string identityToken);
    Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> LoginWithIdentityToken(
        std::string identityToken, Platform::Backend::CombinedInfoRequest infoParams);
    Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> LoginOrLink(
        Platform::Backend::CombinedInfoRequest infoParams);
    Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> AutoLogin(
        Platform::Backend::CombinedInfoRequest infoParams);

    // Delivers the client's callbacks (once a frame while a sign-in waits).
    void Update();

    static std::optional<AppleIdCredential> ReadStoredCredential(bool* unreadable = nullptr);

    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
};

}  // namespace Orl
