#pragma once
// The function host the game talks to; its member name is the prefix of every function name.
#include <optional>
#include <string>
#include <string_view>

namespace Orl {

enum class HostVersion : int { DEV = 0, PROD1 = 1, PROD2 = 2 };

inline std::string_view ToString(HostVersion v) {
    switch (v) {
        case HostVersion::DEV:
            return "DEV";
        case HostVersion::PROD1:
            return "PROD1";
        case HostVersion::PROD2:
            return "PROD2";
    }
    return "DEV";
}

inline std::optional<HostVersion> ParseHostVersion(std::string_view text) {
    if (text == "DEV") return HostVersion::DEV;
    if (text == "PROD1") return HostVersion::PROD1;
    if (text == "PROD2") return HostVersion::PROD2;
    return std::nullopt;
}

}  // namespace Orl
