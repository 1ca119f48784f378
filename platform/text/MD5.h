#pragma once
// MD5 digests as lower-case hex: for content fingerprints and cache keys only, never for secrets.
#include <string>
#include <string_view>

namespace Platform {

class MD5 {
public:
    static std::string Hex(std::string_view bytes);
};

}  // namespace Platform
