#pragma once
// Sign-in with a Google account. The identity provider gives a Google ID token; the game posts it,
// with the title id, to the sign-in web service ("/api/loginwithgoogleaccount",
// "/api/linkgoogleaccount"), which verifies it and answers with a login result or an error
// record, and the game adopts the returned session. A Google identity that has no account yet on
// a device that has one signs in to the device's custom-id account and links Google to it.
// Every call ends: no answer, an HTTP error, an unreadable answer or a provider failure all give
// none. Neither the ID token, the function keys nor the e-mail reach the log.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/identity/IdentityProvider.h"

namespace Orl {

struct LoginWithGoogleRequest {
    std::string TitleId;
    std::string IdToken;
    bool CreateAccount = false;
    Platform::Backend::CombinedInfoRequest InfoRequestParameters;
    nlohmann::json ToJson() const;
};

struct LoginWithGoogleResponse {
    std::optional<Platform::Backend::BackendError> Error;
    std::optional<Platform::Backend::LoginResult> Result;
};

struct LinkGoogleRequest {
    std::string TitleId;
    std::string IdToken;
    std::string SessionTicket;
    nlohmann::json ToJson() const;
};

struct LinkGoogleResponse {
    std::optional<Platform::Backend::BackendError> Error;
};

struct GoogleUser {
    std::string IdToken;
    std::string Email;
    std::string UserId;
};

struct GoogleSignInResult {
    std::string Error;  // empty on success
    std::optional<GoogleUser> User;
};

class GoogleSignInUtils {
public:
    static constexpr double kRequestTimeoutSeconds = 30;

    static void ConfigWebClientId(std::string clientId);
    static const std::string& WebClientId() { return _webClientId; }
    // The sign-in web service's base address and the function keys of its two paths (settings).
    static void ConfigService(const std::string& baseUrl, const std::string& loginKey,
                              const std::string& linkKey);
    static void SetProvider(std::shared_ptr<Platform::Identity::IIdentityProvider> provider);
    static Platform::Identity::IIdentityProvider* Provider() { return _provider.get(); }

    static Platform::Async::Task<GoogleSignInResult> SignIn();
    static Platform::Async::Task<GoogleSignInResult> SignInSilently();
    static void SignOut();

    static Platform::Async::Task<std::optional<LoginWithGoogleResponse>> Login(
        std::string titleId, std::string idToken, bool createAccount,
        Platform::Backend::CombinedInfoRequest requestParams);
    static Platform::Async::Task<std::optional<LinkGoogleResponse>> Link(std::string titleId,
                                                                         std::string sessionTicket,
                                                                         std::string idToken);
    static Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> LoginOrLink(
        Platform::Backend::CombinedInfoRequest infoParams);
    static Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> AutoLogin(
        Platform::Backend::CombinedInfoRequest infoParams);
    static Platform::Async::Task<std::optional<Platform::Backend::LoginResult>> LoginWithIdToken(
        std::string idToken, Platform::Backend::CombinedInfoRequest infoParams);
    // POSTs the JSON body; the parsed JSON answer, or none (logged without the address's query).
    static Platform::Async::Task<std::optional<nlohmann::json>> SendRequest(std::string url,
                                                                            nlohmann::json req);

    static const std::string& LoginApi() { return _loginApi; }
    static const std::string& LinkApi() { return _linkApi; }
    static void ResetForTests();

private:
    static Platform::Async::Task<GoogleSignInResult> RunSignIn(bool interactive);

    static inline std::string _webClientId;
    static inline std::string _loginApi;
    static inline std::string _linkApi;
    static inline std::shared_ptr<Platform::Identity::IIdentityProvider> _provider;
};

}  // namespace Orl
