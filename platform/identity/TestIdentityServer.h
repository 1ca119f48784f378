#pragma once
// A small OpenID Connect provider on 127.0.0.1 for tests and benchmarks, with a key pair made at
// start: a discovery document and a published key set (with cache headers), an authorisation
// address that answers the way its script says (approve, deny, error, never redirect) and names
// itself in the redirect, a token address that checks the code, the client, the redirect address
// and the PKCE verifier before it signs an ID token, and a stand-in browser that follows the
// redirect the way a real one would. Its keys can be rotated while it runs. The script can spoil the token
// (audience, expiry, signing key, nonce, state) so that every refusal on the road can be shown. Nothing here
// needs the internet.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/identity/IdentitySettings.h"
#include "platform/text/Jwt.h"

namespace Platform::Identity {

class TestIdentityServer {
public:
    enum class Answer { Approve, Deny, Error, NoRedirect };
    struct Script {
        Answer answer = Answer::Approve;
        std::string Subject = "test-subject";
        std::string Email = "player@example.test";
        std::string Audience;        // empty: the client id
        std::string Issuer;          // empty: this server's address
        int64_t ExpiresIn = 3600;    // seconds from now; negative gives an expired token
        bool ForeignKey = false;     // sign with a key that is not in the published set
        std::string Nonce;           // empty: the nonce the sign-in asked for
        std::string State;           // empty: the state the sign-in sent
        std::string FixedToken;      // non-empty: hand out exactly this ID token
        std::string RedirectIssuer;  // the redirect's "iss": empty for this server's, "-" for none
    };

    explicit TestIdentityServer(std::string clientId = "test-client");
    ~TestIdentityServer();
    TestIdentityServer(const TestIdentityServer&) = delete;
    TestIdentityServer& operator=(const TestIdentityServer&) = delete;

    bool Start();
    void Stop();
    std::string BaseUrl() const;

    void SetScript(Script script);
    Script CurrentScript() const;
    // The ID token of the last exchange (for replay tests).
    std::string LastIdToken() const;
    int TokenExchanges() const { return _exchanges; }

    // Writes the published key set (JWKS) to the file.
    void WriteKeySet(const std::filesystem::path& file) const;
    RsaKeyPair Key() const;
    // A new signing key with a new id; the old one stays published only when keepOld.
    void RotateKey(bool keepOld = false);
    // The max-age the key set is published with.
    void SetKeySetMaxAge(int seconds) { _keySetMaxAge = seconds; }
    // Requests for the discovery document and the key set so far.
    int KeySetRequests() const { return _keySetRequests; }
    // Client and verifier settings that point at this server: its discovery document, and the key
    // set of now pinned in keySetFile.
    ProviderSettings Settings(const std::filesystem::path& keySetFile) const;
    // Signs claims with the current key (tests that make tokens without the browser road).
    std::string Sign(const nlohmann::json& claims) const { return Jwt::SignRs256(claims, Key()); }

    // The stand-in for the system browser: follows the authorisation address on a worker thread.
    std::function<bool(const std::string&)> Browser();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _clientId;
    nlohmann::json PublishedKeys() const;
    RsaKeyPair ForeignKey() const;

    RsaKeyPair _key;
    RsaKeyPair _foreignKey;
    std::vector<nlohmann::json> _retired;  // old public keys still published
    std::atomic<int> _exchanges{0};
    std::atomic<int> _keySetMaxAge{3600};
    std::atomic<int> _keySetRequests{0};
};

}  // namespace Platform::Identity
