#pragma once
// The desktop road to an OpenID Connect provider: the system browser is opened on the provider's
// authorisation address, the provider redirects to a one-shot listener on 127.0.0.1, and the code
// it brings is exchanged for tokens at the token address. Each sign-in makes its own PKCE
// verifier, state and nonce; a redirect with another state or an ID token with another nonce is
// refused. The wait for the redirect is bounded by the settings' time-out (real time), so a
// closed browser ends the sign-in too. Google and Facebook both take this road with their own
// settings. Neither codes nor tokens are logged.
#include <functional>
#include <memory>
#include <string>

#include "platform/identity/IdentityProvider.h"
#include "platform/identity/IdentitySettings.h"

namespace Platform {
class HttpClient;
}

namespace Platform::Identity {

class DesktopOAuthProvider final : public IIdentityProvider {
public:
    using BrowserOpener = std::function<bool(const std::string& url)>;
    using HttpSource = std::function<HttpClient&()>;

    // Defaults: SystemBrowser::Open and the shared HTTP client.
    DesktopOAuthProvider(std::string name, ProviderSettings settings, BrowserOpener opener = {},
                         HttpSource http = {});
    ~DesktopOAuthProvider() override;

    std::string Name() const override { return _name; }
    bool IsAvailable() const override;
    std::string UnavailableReason() const override;
    Async::Task<IdentityResult> SignIn(bool interactive) override;
    void Cancel() override;
    void SignOut() override {}

    const ProviderSettings& Settings() const { return _settings; }

    struct Attempt;

private:
    std::string _name;
    ProviderSettings _settings;
    BrowserOpener _opener;
    HttpSource _http;
    std::shared_ptr<Attempt> _running;
};

// application/x-www-form-urlencoded and query escaping (RFC 3986 unreserved characters kept).
std::string PercentEncode(const std::string& text);

}  // namespace Platform::Identity
