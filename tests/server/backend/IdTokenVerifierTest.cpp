// The server's check of ID tokens: one good token, then a table of tokens that must not sign
// anyone in, then the replay of a token that was good once.
#include <gtest/gtest.h>

#include "platform/text/Jwt.h"
#include "server/backend/IdTokenVerifier.h"

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;
using json = nlohmann::json;

namespace {

constexpr int64_t kNow = 1'800'000'000;

class IdTokenVerifierTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        key = new RsaKeyPair(Jwt::GenerateRsaKeyPair());
        other = new RsaKeyPair(Jwt::GenerateRsaKeyPair());
        other->KeyId = key->KeyId;  // claims the published key's id
    }
    static void TearDownTestSuite() {
        delete key;
        delete other;
    }
    IdTokenVerifier Verifier() {
        TokenRules rules;
        rules.Issuers = {"https://idp.test"};
        rules.Audience = "our-client";
        rules.KeySet = json{{"keys", json::array({key->PublicJwk})}};
        return IdTokenVerifier(rules, [] { return kNow; });
    }
    static json Claims() {
        return json{{"iss", "https://idp.test"}, {"aud", "our-client"}, {"sub", "user-1"},
                    {"iat", kNow - 10},          {"exp", kNow + 3600},  {"nonce", Jwt::RandomToken(12)}};
    }
    static inline RsaKeyPair* key = nullptr;
    static inline RsaKeyPair* other = nullptr;
};

}  // namespace

TEST_F(IdTokenVerifierTest, AcceptsAGoodTokenAndRefusesEveryFlaw) {
    auto verifier = Verifier();
    auto good = verifier.Verify(Jwt::SignRs256(Claims(), *key));
    ASSERT_TRUE(good.Ok()) << ToString(good.Check);
    EXPECT_EQ(good.Subject, "user-1");

    auto with = [](const char* field, json value) {
        json c = Claims();
        if (value.is_null())
            c.erase(field);
        else
            c[field] = value;
        return c;
    };
    // A token signed by us but naming no algorithm we accept ("none", HMAC with the public key).
    auto withHeader = [](json header) {
        return Jwt::Base64UrlEncode(header.dump()) + "." + Jwt::Base64UrlEncode(Claims().dump()) + ".";
    };
    // Another player's id put into a good token, its signature kept.
    const std::string signedToken = Jwt::SignRs256(Claims(), *key);
    const size_t a = signedToken.find('.'), b = signedToken.rfind('.');
    const std::string tampered = signedToken.substr(0, a + 1) +
                                 Jwt::Base64UrlEncode(with("sub", "admin").dump()) + signedToken.substr(b);

    struct Case {
        const char* name;
        std::string token;
        TokenCheck expected;
    } cases[] = {
        {"wrong audience", Jwt::SignRs256(with("aud", "someone-else"), *key), TokenCheck::WrongAudience},
        {"audience list without us", Jwt::SignRs256(with("aud", json::array({"a", "b"})), *key),
         TokenCheck::WrongAudience},
        {"expired", Jwt::SignRs256(with("exp", kNow - 120), *key), TokenCheck::Expired},
        {"no expiry", Jwt::SignRs256(with("exp", nullptr), *key), TokenCheck::Expired},
        {"issued in the future", Jwt::SignRs256(with("iat", kNow + 3000), *key), TokenCheck::NotYetValid},
        {"wrong issuer", Jwt::SignRs256(with("iss", "https://evil.test"), *key), TokenCheck::WrongIssuer},
        {"signed by another key", Jwt::SignRs256(Claims(), *other), TokenCheck::BadSignature},
        {"claims changed after signing", tampered, TokenCheck::BadSignature},
        {"alg none", withHeader({{"alg", "none"}, {"kid", key->KeyId}}), TokenCheck::BadSignature},
        {"alg HS256", withHeader({{"alg", "HS256"}, {"kid", key->KeyId}}), TokenCheck::BadSignature},
        {"unknown key id", withHeader({{"alg", "RS256"}, {"kid", "nope"}}), TokenCheck::UnknownKey},
        {"no nonce", Jwt::SignRs256(with("nonce", nullptr), *key), TokenCheck::MissingNonce},
        {"no subject", Jwt::SignRs256(with("sub", ""), *key), TokenCheck::MissingSubject},
        // Header fields of the wrong type are forgeries, not server faults.
        {"kid a number", withHeader({{"alg", "RS256"}, {"kid", 7}}), TokenCheck::Malformed},
        {"kid a list", withHeader({{"alg", "RS256"}, {"kid", json::array({"a"})}}), TokenCheck::Malformed},
        {"alg a number", withHeader({{"alg", 256}, {"kid", key->KeyId}}), TokenCheck::Malformed},
        {"alg an object", withHeader({{"alg", json::object()}, {"kid", key->KeyId}}), TokenCheck::Malformed},
        {"no alg", withHeader({{"kid", key->KeyId}}), TokenCheck::Malformed},
        // Times no clock can hold must not overflow on the way to a refusal.
        {"expiry 1e300", Jwt::SignRs256(with("exp", 1e300), *key), TokenCheck::Expired},
        {"expiry -1e300", Jwt::SignRs256(with("exp", -1e300), *key), TokenCheck::Expired},
        {"expiry past int64", Jwt::SignRs256(with("exp", UINT64_MAX), *key), TokenCheck::Expired},
        {"issued at -1e300", Jwt::SignRs256(with("iat", -1e300), *key), TokenCheck::Malformed},
        {"not a token", "abc.def", TokenCheck::Malformed},
        {"empty", "", TokenCheck::Malformed},
        // Outside text nested past any real token is refused before a tree is built.
        {"header nested 100,000 deep",
         Jwt::Base64UrlEncode(std::string(100000, '[') + std::string(100000, ']')) + "." +
             Jwt::Base64UrlEncode(Claims().dump()) + ".",
         TokenCheck::Malformed},
    };
    for (const auto& c : cases) {
        auto v = verifier.Verify(c.token);
        EXPECT_EQ(v.Check, c.expected) << c.name << ": " << ToString(v.Check);
        EXPECT_TRUE(v.Subject.empty()) << c.name;
    }
}

TEST_F(IdTokenVerifierTest, TimesAtTheEndsOfTheClockAreReadWithoutOverflow) {
    auto verifier = Verifier();
    json farFuture = Claims();
    farFuture["exp"] = INT64_MAX;  // plus the allowance for drift: saturates, stays in the future
    EXPECT_TRUE(verifier.Verify(Jwt::SignRs256(farFuture, *key)).Ok());
    json longAgo = Claims();
    longAgo["iat"] = INT64_MIN;  // minus the allowance: saturates, stays in the past
    EXPECT_TRUE(verifier.Verify(Jwt::SignRs256(longAgo, *key)).Ok());
}

TEST_F(IdTokenVerifierTest, ANonceSignsInOnceOnly) {
    auto verifier = Verifier();
    const std::string token = Jwt::SignRs256(Claims(), *key);
    // A refused token does not spend the nonce of a good one.
    json wrong = Claims();
    wrong["aud"] = "other";
    EXPECT_EQ(verifier.Verify(Jwt::SignRs256(wrong, *key)).Check, TokenCheck::WrongAudience);
    EXPECT_TRUE(verifier.Verify(token).Ok());
    EXPECT_EQ(verifier.Verify(token).Check, TokenCheck::ReplayedNonce);
    // A fresh token of the same player passes.
    EXPECT_TRUE(verifier.Verify(Jwt::SignRs256(Claims(), *key)).Ok());
}

TEST_F(IdTokenVerifierTest, ATokenThatFoundNoAccountMayLinkOnceButNeverSignInTwice) {
    bool hasAccount = false;
    TokenRules rules;
    rules.Issuers = {"https://idp.test"};
    rules.Audience = "our-client";
    rules.KeySet = json{{"keys", json::array({key->PublicJwk})}};
    IdTokenVerifier verifier(
        rules, [] { return kNow; }, [&](const std::string&) { return hasAccount; });

    // Sign-in found no account (1001), the link that follows uses the same token, then no more.
    const std::string linked = Jwt::SignRs256(Claims(), *key);
    EXPECT_TRUE(verifier.Verify(linked).Ok());
    EXPECT_TRUE(verifier.Verify(linked).Ok());
    EXPECT_EQ(verifier.Verify(linked).Check, TokenCheck::ReplayedNonce);

    // Sign-in created the account: the same token cannot sign in again.
    const std::string created = Jwt::SignRs256(Claims(), *key);
    EXPECT_TRUE(verifier.Verify(created).Ok());
    hasAccount = true;
    EXPECT_EQ(verifier.Verify(created).Check, TokenCheck::ReplayedNonce);

    // Sign-in to an existing account spends the nonce at once.
    const std::string existing = Jwt::SignRs256(Claims(), *key);
    EXPECT_TRUE(verifier.Verify(existing).Ok());
    EXPECT_EQ(verifier.Verify(existing).Check, TokenCheck::ReplayedNonce);
}

TEST(JwtTest, Base64UrlRoundTripsEveryLengthAndRefusesForeignCharacters) {
    std::string bytes;
    for (int i = 0; i < 40; ++i) {
        auto back = Jwt::Base64UrlDecode(Jwt::Base64UrlEncode(bytes));
        ASSERT_TRUE(back.has_value()) << i;
        EXPECT_EQ(*back, bytes) << i;
        bytes += static_cast<char>(i * 37 + 250);
    }
    EXPECT_FALSE(Jwt::Base64UrlDecode("ab+c").has_value());
    EXPECT_FALSE(Jwt::Base64UrlDecode("abcde").has_value());
}
