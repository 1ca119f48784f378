#pragma once
// Where each external identity provider lives and who the game is to it: authorisation and token
// addresses, client id and secret, the issuer its ID tokens carry and the file of its published
// signing keys. All of it comes from the "Identity" object of "backend-settings.json" in the data
// directory (and the environment for the secrets), never from the program: with no settings a
// provider reports itself unavailable. Never log a secret.
#include <filesystem>
#include <string>

namespace Platform::Identity {

struct ProviderSettings {
    std::string AuthorizationUrl;
    std::string TokenUrl;
    std::string ClientId;
    std::string ClientSecret;
    std::string Scope = "openid email profile";
    // The "iss" its ID tokens carry, and the JWKS file of its signing keys (server side).
    std::string Issuer;
    std::string KeySetFile;
    // The bound on the wait for the browser's redirect, in real seconds.
    double RedirectTimeoutSeconds = 180;

    // Enough to run the browser sign-in.
    bool ClientConfigured() const {
        return !AuthorizationUrl.empty() && !TokenUrl.empty() && !ClientId.empty();
    }
    // Enough to verify its tokens.
    bool VerifierConfigured() const { return !ClientId.empty() && !Issuer.empty() && !KeySetFile.empty(); }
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
