#include "platform/text/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

#include "platform/text/Base64.h"

namespace Platform {

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const EVP_CIPHER* CipherForKey(size_t keyLength) {
    switch (keyLength) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            return nullptr;
    }
}

CryptoResult Fail(std::string why) {
    return {false, {}, std::move(why)};
}

CryptoResult Run(bool encrypt, std::string_view key, std::string_view iv, std::string_view input) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    if (!cipher) return Fail("key must be 16, 24 or 32 bytes");
    if (iv.size() != 16) return Fail("IV must be 16 bytes");
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return Fail("cipher unavailable");
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1)
        return Fail("cipher set-up failed");
    if (!encrypt && (input.empty() || input.size() % 16 != 0)) return Fail("cipher text is not whole blocks");
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int total = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1) {
        return Fail("cipher failed");
    }
    total = written;
    if (EVP_CipherFinal_ex(ctx.get(), o + total, &written) != 1) {
        return Fail(encrypt ? "cipher failed" : "bad padding or wrong key");
    }
    total += written;
    out.resize(static_cast<size_t>(total));
    return {true, std::move(out), {}};
}

}  // namespace

CryptoResult Crypto::EncryptBytes(std::string_view key, std::string_view iv, std::string_view plain) {
    return Run(true, key, iv, plain);
}

CryptoResult Crypto::DecryptBytes(std::string_view key, std::string_view iv, std::string_view cipher) {
    return Run(false, key, iv, cipher);
}

CryptoResult Crypto::EncryptString(std::string_view key, std::string_view iv, std::string_view plainText) {
    auto r = EncryptBytes(key, iv, plainText);
    if (r.ok) r.value = Base64::Encode(r.value);
    return r;
}

CryptoResult Crypto::DecryptString(std::string_view key, std::string_view iv,
                                   std::string_view encryptedText) {
    auto bytes = Base64::Decode(encryptedText);
    if (!bytes) return Fail("cipher text is not Base64");
    auto r = DecryptBytes(key, iv, *bytes);
    if (r.ok && r.value.size() >= 3 && r.value.compare(0, 3, "\xEF\xBB\xBF") == 0) r.value.erase(0, 3);
    return r;
}

std::string Crypto::Sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view message) {
    if (key.empty()) return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length))
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string Crypto::Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                                 size_t length) {
    if (iterations < 1 || length == 0) return {};
    std::string out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(length),
                          reinterpret_cast<unsigned char*>(out.data())) != 1) {
        return {};
    }
    return out;
}

bool Crypto::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace Platform
