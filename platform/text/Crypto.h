#pragma once
// AES in CBC mode with PKCS7 padding over UTF-8 text, with a Base64 cipher text; plus the hashes
// the backend needs. Key and IV are the UTF-8 bytes of their texts: a 16, 24 or 32-byte key picks
// AES-128, -192 or -256, and the IV must be 16 bytes. Failures (wrong key size, text that is not
// Base64, bad padding, a wrong key) come back as an error result, never as a crash or exception.
// Error texts never contain the key, the IV or the data.
#include <string>
#include <string_view>

namespace Platform {

struct CryptoResult {
    bool ok = false;
    std::string value;  // Base64 cipher text (encrypt) or plain text (decrypt) when ok
    std::string error;  // why it failed, when not ok

    explicit operator bool() const { return ok; }
};

class Crypto {
public:
    static CryptoResult EncryptString(std::string_view key, std::string_view iv, std::string_view plainText);
    static CryptoResult DecryptString(std::string_view key, std::string_view iv,
                                      std::string_view encryptedText);

    // Raw-byte forms of the above (no Base64).
    static CryptoResult EncryptBytes(std::string_view key, std::string_view iv, std::string_view plain);
    static CryptoResult DecryptBytes(std::string_view key, std::string_view iv, std::string_view cipher);

    // Lower-case hex SHA-256 (session tickets are stored only as this digest).
    static std::string Sha256Hex(std::string_view bytes);
    // Lower-case hex HMAC-SHA256 of the message under the key; empty on failure or an empty key.
    static std::string HmacSha256Hex(std::string_view key, std::string_view message);
    // PBKDF2-HMAC-SHA256 of the password and salt; empty on failure.
    static std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                                    size_t length);
    // Comparison whose time does not depend on where the texts differ.
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

}  // namespace Platform
