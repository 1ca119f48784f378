#pragma once
// The server's check of an identity provider's ID token before anyone is signed in with it: an
// RS256 signature by a key of the provider's published key set (fetched from the provider and
// kept by its cache headers, or a pinned file),
// the issuer, the audience (our client id), the expiry and issue time with a small allowance for
// clock drift, and a nonce that has not been used before (a token replayed by someone who caught
// it is refused). One exception keeps the device-account fall-back working: a token whose first
// use found no account for its identity may be used once more while that is still so, for the
// link that follows. Thread-safe. The token is never logged; refusals log only their reason.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/backend/IHostedBackend.h"
#include "platform/identity/IdentitySettings.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

class BackendServer;
class ProviderKeySet;

enum class TokenCheck {
    Ok = 0,
    Malformed,
    UnknownKey,
    BadSignature,
    WrongIssuer,
    WrongAudience,
    Expired,
    NotYetValid,
    MissingSubject,
    MissingNonce,
    ReplayedNonce,
};

const char* ToString(TokenCheck check);

struct TokenRules {
    std::vector<std::string> Issuers;
    std::string Audience;
    nlohmann::json KeySet;  // {"keys": [JWK, ...]}, when no Keys are given
    // The provider's published keys; wins over KeySet.
    std::shared_ptr<ProviderKeySet> Keys;
    int64_t ClockSkewSeconds = 60;
};

struct VerifiedToken {
    TokenCheck Check = TokenCheck::Malformed;
    std::string Subject;
    bool Ok() const { return Check == TokenCheck::Ok; }
};

class IdTokenVerifier {
public:
    // Spends a nonce by the rule above, kept until forgetAt (seconds); false when refused. The
    // server keeps them in its database, so that every server process sees every use.
    using NonceBook = std::function<bool(const std::string& nonce, int64_t forgetAt, bool known)>;

    // nowSeconds: seconds since 1970 UTC; the system clock when empty. hasAccount tells whether
    // an account holds the subject; without it every nonce is good exactly once. Without a
    // nonce book the nonces are kept in memory.
    explicit IdTokenVerifier(TokenRules rules, std::function<int64_t()> nowSeconds = {},
                             std::function<bool(const std::string& subject)> hasAccount = {},
                             NonceBook nonceBook = {});

    VerifiedToken Verify(const std::string& token);

    // The key set in a JWKS file; an empty set (logged) when it cannot be read.
    static nlohmann::json LoadKeySet(const std::string& file);

private:
    TokenRules _rules;
    std::function<int64_t()> _now;
    std::function<bool(const std::string&)> _hasAccount;
    NonceBook _nonceBook;
    struct NonceUse {
        int64_t forgetAt = 0;
        bool spent = false;
    };
    std::mutex _mutex;
    std::map<std::string, NonceUse> _usedNonces;
};

// Installs a verifier for each provider whose settings name a client id, an issuer and a key set;
// a provider without them stays refused ("not configured"). Logs which ones it installed.
void InstallIdentityVerifiers(BackendServer& server, const Identity::IdentitySettings& settings);

}  // namespace Server::Backend
