/*
 * Turns bytes from OpenSSL's random generator into lower-case hex, either as a hyphenated GUID or
 * as one plain run, and checks text for the hyphenated shape. Both generators draw through
 * FillRandom, which throws when the source fails, so neither returns text built from unfilled
 * bytes.
 */
#include "platform/text/Guid.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace Platform {

namespace {
constexpr char kHex[] = "0123456789abcdef";

void FillRandom(unsigned char* data, size_t n) {
    if (RAND_bytes(data, static_cast<int>(n)) != 1) throw std::runtime_error("secure random source failed");
}
}  // namespace

std::string Guid::NewGuid() {
    unsigned char b[16];
    FillRandom(b, sizeof b);
    // The high four bits become 4 and the low four stay random: 0xA7 turns into 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, the ones
        // IsGuidText expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[i] >> 4];
        out += kHex[b[i] & 15];
    }
    return out;
}

std::string Guid::RandomHex(size_t byteCount) {
    std::vector<unsigned char> b(byteCount);
    if (byteCount > 0) FillRandom(b.data(), b.size());
    std::string out;
    out.reserve(byteCount * 2);
    for (auto c : b) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// Checks the shape only: version and variant digits may hold other values, and upper-case hex is
// refused.
bool Guid::IsGuidText(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace Platform
