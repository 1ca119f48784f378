#pragma once
// A small OpenID Connect provider on 127.0.0.1 for tests and benchmarks, with a key pair made at
// start: an authorisation address that answers the way its script says (approve, deny, error,
// never redirect), a token address that checks the code, the client, the redirect address and the
// PKCE verifier before it signs an ID token, and a stand-in browser that follows the redirect the
// way a real one would. The script can spoil the token (audience, expiry, signing key, nonce,
// state) so that every refusal on the road can be shown. Nothing here needs the internet.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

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
        std::string Audience;      // empty: the client id
        std::string Issuer;        // empty: this server's address
        int64_t ExpiresIn = 3600;  // seconds from now; negative gives an expired token
        bool ForeignKey = false;   // sign with a key that is not in the published set
        std::string Nonce;         // empty: the nonce the sign-in asked for
        std::string State;         // empty: the state the sign-in sent
        std::string FixedToken;    // non-empty: hand out exactly this ID token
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
    const RsaKeyPair& Key() const { return _key; }
    // Client and verifier settings that point at this server (the key set written to keySetFile).
    ProviderSettings Settings(const std::filesystem::path& keySetFile) const;
    // Signs claims with the published key (tests that make tokens without the browser road).
    std::string Sign(const nlohmann::json& claims) const { return Jwt::SignRs256(claims, _key); }

    // The stand-in for the system browser: follows the authorisation address on a worker thread.
    std::function<bool(const std::string&)> Browser();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _clientId;
    RsaKeyPair _key;
    RsaKeyPair _foreignKey;
    std::atomic<int> _exchanges{0};
};

}  // namespace Platform::Identity
