#pragma once
// Where each external identity provider lives and who the game is to it: authorisation and token
// addresses, client id and secret, the issuers its ID tokens carry and where its signing keys are
// published. All of it comes from the "Identity" object of "backend-settings.json" in the data
// directory (and the environment for the secrets), never from the program: with no settings a
// provider reports itself unavailable. Never log a secret.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform::Identity {

struct ProviderSettings {
    std::string AuthorizationUrl;
    std::string TokenUrl;
    std::string ClientId;
    std::string ClientSecret;
    std::string Scope = "openid email profile";
    // The "iss" forms its ID tokens may carry, copied exactly from its discovery document (Google
    // documents both "https://accounts.google.com" and "accounts.google.com").
    std::vector<std::string> Issuers;
    // Where its signing keys are (server side): the key-set address, or the discovery document
    // whose "jwks_uri" names it; the JWKS file is an optional pinned fallback (or the only source).
    std::string DiscoveryUrl;
    std::string KeySetUrl;
    std::string KeySetFile;
    // The bound on the wait for the browser's redirect, in real seconds.
    double RedirectTimeoutSeconds = 180;

    // Enough to run the browser sign-in.
    bool ClientConfigured() const {
        return !AuthorizationUrl.empty() && !TokenUrl.empty() && !ClientId.empty();
    }
    // Enough to verify its tokens.
    bool VerifierConfigured() const {
        return !ClientId.empty() && !Issuers.empty() &&
               (!DiscoveryUrl.empty() || !KeySetUrl.empty() || !KeySetFile.empty());
    }
    bool AcceptsIssuer(const std::string& issuer) const {
        return !issuer.empty() && std::find(Issuers.begin(), Issuers.end(), issuer) != Issuers.end();
    }
};

struct IdentitySettings {
    ProviderSettings Google;
    ProviderSettings Apple;
    ProviderSettings Facebook;
    // The Google sign-in web service's base address and the function keys of its two paths.
    // An empty address: the embedded service on loopback, which needs no key.
    std::string SignInServiceUrl;
    std::string LoginFunctionKey;
    std::string LinkFunctionKey;

    // dir/"backend-settings.json"'s "Identity" object; the secrets may instead come from
    // MOORVALE_GOOGLE_CLIENT_SECRET, MOORVALE_APPLE_CLIENT_SECRET, MOORVALE_FACEBOOK_CLIENT_SECRET.
    // Relative key-set files are taken from dir.
    static IdentitySettings Load(const std::filesystem::path& dir);
};

}  // namespace Platform::Identity
