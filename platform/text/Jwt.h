#pragma once
// JSON Web Tokens signed with RS256 (RSA PKCS#1 v1.5 over SHA-256), the form identity providers
// give their ID tokens in, and the key sets (JWKS) they publish. Parsing never trusts a token:
// Decode only splits and reads it; VerifyRs256 checks the signature against a published key.
// Nothing here logs a token or a key.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct JwtParts {
    nlohmann::json Header;
    nlohmann::json Payload;
    std::string SigningInput;  // "header.payload" as sent
    std::string Signature;     // raw bytes
};

// An RSA key pair for signing tokens (test identity providers, the benchmark).
struct RsaKeyPair {
    std::string PrivateKeyPem;
    std::string KeyId;
    // {"kty":"RSA","kid":..,"alg":"RS256","use":"sig","n":..,"e":..}
    nlohmann::json PublicJwk;
};

class Jwt {
public:
    static std::string Base64UrlEncode(std::string_view bytes);
    // None for characters outside the URL-safe alphabet or an impossible length.
    static std::optional<std::string> Base64UrlDecode(std::string_view text);

    // None when the text is not three Base64url parts with JSON objects in the first two.
    static std::optional<JwtParts> Decode(std::string_view token);
    // True when the signature was made by the private half of the JWK (an RSA key).
    static bool VerifyRs256(const JwtParts& parts, const nlohmann::json& jwk);
    // The key of the set whose "kid" matches; the only key when the token names none.
    static std::optional<nlohmann::json> FindKey(const nlohmann::json& keySet, const std::string& keyId);

    static RsaKeyPair GenerateRsaKeyPair(int bits = 2048);
    // A signed token with the header {"alg":"RS256","typ":"JWT","kid":key.KeyId}; empty on failure.
    static std::string SignRs256(const nlohmann::json& payload, const RsaKeyPair& key);

    // n cryptographically random bytes, Base64url without padding (state, nonce, PKCE verifier).
    static std::string RandomToken(size_t byteCount = 32);
    // Raw SHA-256 digest (the PKCE challenge is its Base64url form).
    static std::string Sha256(std::string_view bytes);
};

}  // namespace Platform
