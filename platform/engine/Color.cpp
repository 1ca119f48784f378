/*
 * Parses an HTML hex colour into float channels, answering none for a bad digit or a length other
 * than 3, 6 or 8 after the '#'.
 */
#include "platform/engine/Color.h"

#include <string>

namespace Platform {

std::optional<Color> Color::FromHtml(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Digits are checked first, so the arithmetic below never meets hex's -1.
    for (char c : text)
        if (hex(c) < 0) return std::nullopt;
    auto byteAt = [&](size_t i) { return hex(text[i]) * 16 + hex(text[i + 1]); };
    if (text.size() == 3) {
        // Multiplying by 17 doubles the digit: A is 10, and 170 is AA.
        return Color(hex(text[0]) * 17 / 255.0f, hex(text[1]) * 17 / 255.0f, hex(text[2]) * 17 / 255.0f,
                     1.0f);
    }
    if (text.size() == 6 || text.size() == 8) {
        float a = text.size() == 8 ? byteAt(6) / 255.0f : 1.0f;
        return Color(byteAt(0) / 255.0f, byteAt(2) / 255.0f, byteAt(4) / 255.0f, a);
    }
    return std::nullopt;
}

}  // namespace Platform
