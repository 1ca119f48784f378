/*
 * Forwards key, IV and text unchanged to the platform cipher and turns a failed result into an
 * exception carrying its error text.
 */
#include "kit/crypto/CryptoUtils.h"

#include <stdexcept>

#include "platform/text/Crypto.h"

namespace Brisko::Crypto {

std::string CryptoUtils::EncryptString(std::string_view key, std::string_view iv,
                                       std::string_view plainText) {
    auto r = Platform::Crypto::EncryptString(key, iv, plainText);
    if (!r) throw std::runtime_error("EncryptString: " + r.error);
    // The value is a member of r, so without the move it would be copied.
    return std::move(r.value);
}

std::string CryptoUtils::DecryptString(std::string_view key, std::string_view iv,
                                       std::string_view encryptedText) {
    auto r = Platform::Crypto::DecryptString(key, iv, encryptedText);
    if (!r) throw std::runtime_error("DecryptString: " + r.error);
    // A leading byte-order mark is consumed, as a text reader would.
    if (r.value.rfind("\xEF\xBB\xBF", 0) == 0) r.value.erase(0, 3);
    // Decrypted bytes EF BB BF 41 leave here as 41; a second mark would stay.
    return std::move(r.value);
}

}  // namespace Brisko::Crypto
