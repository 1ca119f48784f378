#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding). Decoding is strict: a character outside
// the alphabet, a wrong length or misplaced padding is refused rather than skipped.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // None when the text is not canonical Base64.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Platform
