/*
 * Builds, splits and verifies RS256 tokens with OpenSSL, and turns RSA public keys to and from
 * their JSON form. An incoming token goes through Decode, then FindKey picks a key from a set by
 * its id, and VerifyRs256 checks the signature with it; Decode alone proves nothing about who made
 * the token. In the other direction GenerateRsaKeyPair makes the keys and SignRs256 joins the
 * encoded header, payload and signature. Binary values pass through the Base64url pair on both
 * routes, and no state is kept between calls.
 */
#include "platform/text/Jwt.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

#include "platform/text/BoundedJson.h"

namespace Platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// These deleters let unique_ptr release OpenSSL objects on every early return and throw.
struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* p) const { EVP_MD_CTX_free(p); }
};
struct BnFree {
    void operator()(BIGNUM* p) const { BN_free(p); }
};
struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

// Maps a character to its six-bit value, the inverse of kAlphabet; -1 marks anything else,
// including '=' and the '+' and '/' of ordinary Base64.
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Gives the big-endian bytes without leading zeros, the form a JWK needs for "n" and "e". An
// exponent of 65537 gives 01 00 01, which encodes to "AQAB".
std::string BnBytes(const BIGNUM* bn) {
    std::string out(static_cast<size_t>(BN_num_bytes(bn)), '\0');
    BN_bn2bin(bn, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

// Builds an OpenSSL key from the modulus "n" and exponent "e". Returns null for a wrong type,
// missing or undecodable fields, a short modulus or an OpenSSL failure, so callers have one result
// to test.
Pkey PublicKeyFromJwk(const nlohmann::json& jwk) {
    // Each contains test must come before its [] lookup, because operator[] on a const json object
    // requires the key to exist.
    if (!jwk.is_object() || !jwk.contains("kty") || !jwk["kty"].is_string() || jwk["kty"] != "RSA")
        return nullptr;
    if (!jwk.contains("n") || !jwk["n"].is_string() || !jwk.contains("e") || !jwk["e"].is_string())
        return nullptr;
    auto n = Jwt::Base64UrlDecode(jwk["n"].get<std::string>());
    auto e = Jwt::Base64UrlDecode(jwk["e"].get<std::string>());
    if (!n || !e || n->empty() || e->empty()) return nullptr;
    std::unique_ptr<BIGNUM, BnFree> bn(
        BN_bin2bn(reinterpret_cast<const unsigned char*>(n->data()), static_cast<int>(n->size()), nullptr));
    std::unique_ptr<BIGNUM, BnFree> be(
        BN_bin2bn(reinterpret_cast<const unsigned char*>(e->data()), static_cast<int>(e->size()), nullptr));
    // Short keys are refused: they can be factored.
    if (!bn || !be || BN_num_bits(bn.get()) < 2048) return nullptr;
    // The builder only refers to the pushed numbers, so bn and be must outlive
    // OSSL_PARAM_BLD_to_param. The array it returns is separate, which is why the builder can be
    // freed before the key is made.
    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    if (!bld) return nullptr;
    OSSL_PARAM* params = nullptr;
    if (OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, bn.get()) == 1 &&
        OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, be.get()) == 1)
        params = OSSL_PARAM_BLD_to_param(bld);
    OSSL_PARAM_BLD_free(bld);
    if (!params) return nullptr;
    // Stays null when the context or the import fails, so the returned Pkey is then empty.
    EVP_PKEY* key = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    if (ctx && EVP_PKEY_fromdata_init(ctx) == 1) EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params);
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    return Pkey(key);
}

}  // namespace

std::string Jwt::Base64UrlEncode(std::string_view bytes) {
    std::string out;
    // Length without padding, rounded up: 1 byte needs 2 characters, 2 need 3 and 3 need 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes make 24 bits, read as four groups of six from the top: "Man" becomes "TWFu".
        // The casts to unsigned char stop bytes above 0x7F from sign-extending over their
        // neighbours.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const size_t rest = bytes.size() - i;
    // One leftover byte fills two characters with four zero bits at the end, and two bytes fill
    // three characters with two zero bits. No '=' is added.
    if (rest == 1) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const unsigned v =
            (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

std::optional<std::string> Jwt::Base64UrlDecode(std::string_view text) {
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // A single character left over carries six bits, too few for a byte, so no encoder produces
    // this length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = Value(c);
        if (v < 0) return std::nullopt;
        // After each round at most six bits are still pending. Older ones drift up and drop off
        // the top of the unsigned value, and the 0xFF mask hides them when a byte is taken.
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

std::optional<JwtParts> Jwt::Decode(std::string_view token) {
    const size_t a = token.find('.');
    if (a == std::string_view::npos) return std::nullopt;
    const size_t b = token.find('.', a + 1);
    // Exactly two dots are required, so a token with more parts is refused.
    if (b == std::string_view::npos || token.find('.', b + 1) != std::string_view::npos) return std::nullopt;
    auto header = Base64UrlDecode(token.substr(0, a));
    auto payload = Base64UrlDecode(token.substr(a + 1, b - a - 1));
    auto signature = Base64UrlDecode(token.substr(b + 1));
    if (!header || !payload || !signature) return std::nullopt;
    JwtParts parts;
    parts.Header = Platform::BoundedJson::Parse(*header);
    parts.Payload = Platform::BoundedJson::Parse(*payload);
    if (!parts.Header.is_object() || !parts.Payload.is_object()) return std::nullopt;
    // Kept exactly as received, because the signature covers these characters. Dumping the parsed
    // JSON again could change spacing or key order and make a valid signature fail.
    parts.SigningInput = std::string(token.substr(0, b));
    parts.Signature = std::move(*signature);
    return parts;
}

bool Jwt::VerifyRs256(const JwtParts& parts, const nlohmann::json& jwk) {
    // The algorithm is ours to choose, not the token's: "none" and HMAC headers fail here.
    const auto alg = parts.Header.find("alg");
    if (alg == parts.Header.end() || !alg->is_string() || *alg != "RS256") return false;
    // "alg" is optional in a JWK, but a key that names another algorithm is not used for this one.
    if (jwk.contains("alg") && jwk["alg"].is_string() && jwk["alg"] != "RS256") return false;
    Pkey key = PublicKeyFromJwk(jwk);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return false;
    // Only 1 means a match; a mismatch gives 0 and other errors may be negative, so the result
    // must not be tested as a plain boolean.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(parts.Signature.data()),
                            parts.Signature.size(),
                            reinterpret_cast<const unsigned char*>(parts.SigningInput.data()),
                            parts.SigningInput.size()) == 1;
}

std::optional<nlohmann::json> Jwt::FindKey(const nlohmann::json& keySet, const std::string& keyId) {
    if (!keySet.is_object() || !keySet.contains("keys") || !keySet["keys"].is_array()) return std::nullopt;
    const auto& keys = keySet["keys"];
    // Without an id the choice is clear only when the set has one key; with several, none is
    // guessed.
    if (keyId.empty()) {
        if (keys.size() == 1) return keys[0];
        return std::nullopt;
    }
    for (const auto& k : keys)
        if (k.is_object() && k.contains("kid") && k["kid"].is_string() && k["kid"] == keyId) return k;
    return std::nullopt;
}

RsaKeyPair Jwt::GenerateRsaKeyPair(int bits) {
    Pkey key(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits)));
    if (!key) throw std::runtime_error("RSA key generation failed");
    RsaKeyPair pair;
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw std::runtime_error("RSA key export failed");
    // BIO_get_mem_data points into memory the BIO owns, so the text is copied out while bio is
    // alive.
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio.get(), &data);
    pair.PrivateKeyPem.assign(data, static_cast<size_t>(len));
    // Starting from null makes OpenSSL allocate the numbers, and the caller then owns them. They
    // go into hn and he before the check so that one is still freed if the other could not be
    // read.
    BIGNUM* n = nullptr;
    BIGNUM* e = nullptr;
    EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_N, &n);
    EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_RSA_E, &e);
    std::unique_ptr<BIGNUM, BnFree> hn(n), he(e);
    if (!n || !e) throw std::runtime_error("RSA key export failed");
    // Eight random bytes give an 11-character id, which links the tokens signed with this pair to
    // its public key through "kid".
    pair.KeyId = RandomToken(8);
    pair.PublicJwk = {{"kty", "RSA"},
                      {"kid", pair.KeyId},
                      {"alg", "RS256"},
                      {"use", "sig"},
                      {"n", Base64UrlEncode(BnBytes(n))},
                      {"e", Base64UrlEncode(BnBytes(e))}};
    return pair;
}

// Reads the private key from its PEM text on each call and signs the same "header.payload" string
// that starts the returned token.
std::string Jwt::SignRs256(const nlohmann::json& payload, const RsaKeyPair& keyPair) {
    std::unique_ptr<BIO, BioFree> bio(
        BIO_new_mem_buf(keyPair.PrivateKeyPem.data(), static_cast<int>(keyPair.PrivateKeyPem.size())));
    if (!bio) return {};
    Pkey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key) return {};
    const nlohmann::json header{{"alg", "RS256"}, {"typ", "JWT"}, {"kid", keyPair.KeyId}};
    const std::string input = Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(payload.dump());
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) return {};
    size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    // The first call, with no buffer, reports the largest signature size; the second signs and
    // sets size to the length written, to which sig is then cut. A 2048-bit key gives 256 bytes,
    // or 342 characters.
    if (EVP_DigestSign(ctx.get(), nullptr, &size, in, input.size()) != 1) return {};
    std::string sig(size, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &size, in, input.size()) != 1)
        return {};
    sig.resize(size);
    return input + "." + Base64UrlEncode(sig);
}

// The default of 32 bytes gives 43 characters, the shortest PKCE verifier allowed.
std::string Jwt::RandomToken(size_t byteCount) {
    std::string bytes(byteCount, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(byteCount)) != 1)
        throw std::runtime_error("secure random source failed");
    return Base64UrlEncode(bytes);
}

std::string Jwt::Sha256(std::string_view bytes) {
    unsigned char digest[32];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr);
    return std::string(reinterpret_cast<char*>(digest), len);
}

}  // namespace Platform
