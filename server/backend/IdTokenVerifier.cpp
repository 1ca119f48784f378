/*
 * Checks identity provider ID tokens and plugs those checks into the backend server.
 * InstallIdentityVerifiers builds one verifier per configured provider and registers a callback
 * that yields the token's subject, or nothing when it is refused. Verify runs its checks in a
 * fixed order, from decoding through key, signature, issuer, audience, times and subject to the
 * nonce, and stops at the first failure. The nonce comes last because that step changes state,
 * either in a book supplied by the caller or in the verifier's own locked map.
 */
#include "server/backend/IdTokenVerifier.h"

#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"
#include "platform/text/Jwt.h"
#include "server/backend/BackendServer.h"
#include "server/backend/ProviderKeySet.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

const char* ToString(TokenCheck check) {
    switch (check) {
        case TokenCheck::Ok:
            return "Ok";
        case TokenCheck::Malformed:
            return "Malformed";
        case TokenCheck::UnknownKey:
            return "UnknownKey";
        case TokenCheck::BadSignature:
            return "BadSignature";
        case TokenCheck::WrongIssuer:
            return "WrongIssuer";
        case TokenCheck::WrongAudience:
            return "WrongAudience";
        case TokenCheck::Expired:
            return "Expired";
        case TokenCheck::NotYetValid:
            return "NotYetValid";
        case TokenCheck::MissingSubject:
            return "MissingSubject";
        case TokenCheck::MissingNonce:
            return "MissingNonce";
        case TokenCheck::ReplayedNonce:
            return "ReplayedNonce";
    }
    // The switch has no default, which lets a compiler warn about a newly added value; a value
    // outside the enum ends up here.
    return "Unknown";
}

IdTokenVerifier::IdTokenVerifier(TokenRules rules, std::function<int64_t()> nowSeconds,
                                 std::function<bool(const std::string&)> hasAccount, NonceBook nonceBook)
    : _rules(std::move(rules)),
      _now(std::move(nowSeconds)),
      _hasAccount(std::move(hasAccount)),
      _nonceBook(std::move(nonceBook)) {
    // The clock must count in seconds, the unit of the token's "exp" and "iat".
    if (!_now) _now = [] { return static_cast<int64_t>(std::time(nullptr)); };
}

// Returning the result untouched reports Malformed, its starting value; every other refusal sets
// its own reason first.
VerifiedToken IdTokenVerifier::Verify(const std::string& token) {
    VerifiedToken out;
    auto parts = Jwt::Decode(token);
    if (!parts) return out;
    // A header field of the wrong type is a forged or broken token, not a server fault.
    const auto& header = parts->Header;
    // "kid" may be absent but must be text when present, while "alg" is required. The types are
    // tested first because get<std::string>() throws on any other type.
    if ((header.contains("kid") && !header["kid"].is_string()) || !header.contains("alg") ||
        !header["alg"].is_string())
        return out;
    const std::string kid = header.contains("kid") ? header["kid"].get<std::string>() : "";
    // A key source in the rules takes precedence over the fixed key set, which is consulted only
    // when no source is given.
    auto key = _rules.Keys ? _rules.Keys->FindKey(kid) : Jwt::FindKey(_rules.KeySet, kid);
    if (!key) {
        out.Check = TokenCheck::UnknownKey;
        return out;
    }
    // The payload is read only after this point, so no claim influences the result until the
    // signature has been verified.
    if (!Jwt::VerifyRs256(*parts, *key)) {
        out.Check = TokenCheck::BadSignature;
        return out;
    }
    const auto& p = parts->Payload;
    const std::string iss = p.contains("iss") && p["iss"].is_string() ? p["iss"].get<std::string>() : "";
    bool issuerOk = false;
    // An empty entry in the issuer list is skipped; otherwise a token without "iss", read as empty
    // text, would match it.
    for (const auto& i : _rules.Issuers) issuerOk = issuerOk || (!i.empty() && i == iss);
    if (!issuerOk) {
        out.Check = TokenCheck::WrongIssuer;
        return out;
    }
    // "aud" may be one text or a list; our client id must be in it.
    bool audienceOk = false;
    if (p.contains("aud") && p["aud"].is_string()) audienceOk = p["aud"] == _rules.Audience;
    if (p.contains("aud") && p["aud"].is_array())
        for (const auto& a : p["aud"]) audienceOk = audienceOk || (a.is_string() && a == _rules.Audience);
    // With no audience configured every token is refused, so a blank client id cannot turn this
    // check off.
    if (_rules.Audience.empty() || !audienceOk) {
        out.Check = TokenCheck::WrongAudience;
        return out;
    }
    const int64_t now = _now();
    // Times outside any real clock (1e300, -1e300) would overflow the sums below: an expiry out of
    // range counts as none, an issue time out of range makes the token malformed.
    const auto exp = p.contains("exp") ? CheckedNumber::FromJson<int64_t>(p["exp"]) : std::nullopt;
    // The skew extends the token's life. With "exp" 1000 and a skew of 60 it passes at 1059 and is
    // refused at 1060. A missing "exp" is refused as Expired too.
    if (!exp || CheckedNumber::SaturatingAdd(*exp, _rules.ClockSkewSeconds) <= now) {
        out.Check = TokenCheck::Expired;
        return out;
    }
    if (p.contains("iat") && p["iat"].is_number()) {
        const auto iat = CheckedNumber::FromJson<int64_t>(p["iat"]);
        if (!iat) return out;
        // Here the skew allows for an issuer whose clock runs ahead: "iat" 1000 with a skew of 60
        // passes from 940 on and is refused at 939. A token without a numeric "iat" skips this
        // check.
        if (CheckedNumber::SaturatingAdd(*iat, -_rules.ClockSkewSeconds) > now) {
            out.Check = TokenCheck::NotYetValid;
            return out;
        }
    }
    if (!p.contains("sub") || !p["sub"].is_string() || p["sub"].get<std::string>().empty()) {
        out.Check = TokenCheck::MissingSubject;
        return out;
    }
    if (!p.contains("nonce") || !p["nonce"].is_string() || p["nonce"].get<std::string>().empty()) {
        out.Check = TokenCheck::MissingNonce;
        return out;
    }
    const std::string nonce = p["nonce"].get<std::string>();
    const std::string subject = p["sub"].get<std::string>();
    if (_nonceBook) {
        // A nonce is spent only by a token that passed every other check.
        const bool known = _hasAccount ? _hasAccount(subject) : true;
        if (!_nonceBook(nonce, p["exp"].get<int64_t>() + _rules.ClockSkewSeconds, known)) {
            out.Check = TokenCheck::ReplayedNonce;
            return out;
        }
    } else {
        // One lock covers both the clean-up and the insert, so two threads bringing the same nonce
        // cannot both count as first.
        std::lock_guard lock(_mutex);
        // An entry is dropped only once its time is past, when the token that recorded it already
        // fails the expiry check above, so forgetting it does not let that token back in.
        for (auto it = _usedNonces.begin(); it != _usedNonces.end();)
            it = it->second.forgetAt < now ? _usedNonces.erase(it) : std::next(it);
        // A nonce is spent only by a token that passed every other check.
        const bool known = _hasAccount ? _hasAccount(subject) : true;
        // A subject with an account gets one use of a nonce, one without gets two. For an unknown
        // subject the first use stores spent = false and passes, the second sets spent = true and
        // passes, and the third is refused. If the account has come into being after the first
        // use, the second is already refused. Without an account lookup every subject counts as
        // known.
        auto [it, first] = _usedNonces.try_emplace(nonce);
        if (first) {
            it->second.forgetAt = CheckedNumber::SaturatingAdd(*exp, _rules.ClockSkewSeconds);
            it->second.spent = known;
        } else if (it->second.spent || known) {
            out.Check = TokenCheck::ReplayedNonce;
            return out;
        } else {
            it->second.spent = true;
        }
    }
    out.Check = TokenCheck::Ok;
    out.Subject = subject;
    return out;
}

// Failure gives a set with an empty "keys" list instead of an exception, so callers always get an
// object of the same shape. Only the file name is logged, not its folder.
nlohmann::json IdTokenVerifier::LoadKeySet(const std::string& file) {
    std::ifstream in(file);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    auto j = Platform::BoundedJson::Parse(ss.str());
    if (!in || !j.is_object() || !j.contains("keys") || !j["keys"].is_array()) {
        Debug::LogError("[Backend] the identity key set " + std::filesystem::path(file).filename().string() +
                        " cannot be read; tokens signed with it are refused");
        return nlohmann::json{{"keys", nlohmann::json::array()}};
    }
    return j;
}

// A provider whose settings are incomplete is skipped and gets no verifier here. The callbacks
// hold the server by reference and are stored through the server itself, so they must not be used
// after it is gone.
void InstallIdentityVerifiers(BackendServer& server, const Identity::IdentitySettings& settings) {
    const std::pair<IdentityProvider, const Identity::ProviderSettings*> providers[] = {
        {IdentityProvider::Google, &settings.Google},
        {IdentityProvider::Apple, &settings.Apple},
        {IdentityProvider::Facebook, &settings.Facebook}};
    for (const auto& [provider, p] : providers) {
        if (!p->VerifierConfigured()) continue;
        // A plain copy, because lambdas cannot capture a structured binding before C++20.
        const IdentityProvider which = provider;
        TokenRules rules;
        rules.Issuers = p->Issuers;
        rules.Audience = p->ClientId;
        KeySetSettings keys;
        keys.DiscoveryUrl = p->DiscoveryUrl;
        keys.KeySetUrl = p->KeySetUrl;
        keys.PinnedFile = p->KeySetFile;
        rules.Keys = std::make_shared<ProviderKeySet>(std::move(keys));
        // The server's clock is in milliseconds and is divided down to seconds: 5999 becomes 5.
        // Since a nonce book is passed, used nonces are recorded through the server and the
        // verifier's own map stays unused.
        auto verifier = std::make_shared<IdTokenVerifier>(
            std::move(rules), [&server] { return server.NowMs() / 1000; },
            [&server, which](const std::string& subject) { return server.HasIdentity(which, subject); },
            [&server](const std::string& nonce, int64_t forgetAt, bool known) {
                return server.SpendTokenNonce(nonce, forgetAt, known);
            });
        const std::string name = ProviderName(which);
        // The caller learns only that a token was refused; the exact reason goes to the log. The
        // closure shares ownership of the verifier, which keeps it alive after this function
        // returns.
        server.SetIdentityVerifier(
            which, [verifier, name](const std::string& token) -> std::optional<std::string> {
                VerifiedToken v;
                try {
                    v = verifier->Verify(token);
                } catch (const std::exception& e) {
                    // Whatever a token holds, it is refused, never a fault of the road it came by
                    // (the in-process roads have no HTTP layer to catch it).
                    Debug::LogError(std::string("[Backend] ") + name + " ID token check failed: " + e.what());
                    return std::nullopt;
                }
                if (!v.Ok()) {
                    Debug::LogWarning("[Backend] " + name + " ID token refused: " + ToString(v.Check));
                    return std::nullopt;
                }
                return v.Subject;
            });
        Debug::Log("[Backend] " + name + " ID tokens are verified against " +
                   (p->DiscoveryUrl.empty() && p->KeySetUrl.empty() ? "the pinned key set"
                                                                    : "the provider's published key set"));
    }
}

}  // namespace Server::Backend
