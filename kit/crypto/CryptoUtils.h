#pragma once
// AES-CBC (PKCS7) over UTF-8 text with a Base64 cipher text. Unlike the platform layer, which
// reports failures as results, these raise: a wrong key or IV size, text that is not Base64 or
// bad padding reach the caller as std::runtime_error (whose text never holds key, IV or data).
#include <string>
#include <string_view>

namespace Brisko::Crypto {

class CryptoUtils {
public:
    static std::string EncryptString(std::string_view key, std::string_view iv, std::string_view plainText);
    static std::string DecryptString(std::string_view key, std::string_view iv,
                                     std::string_view encryptedText);
};

}  // namespace Brisko::Crypto
