#pragma once
// Random (version 4) GUIDs in the 36-character lower-case form, from the system's secure random source.
#include <string>

namespace Platform {

class Guid {
public:
    static std::string NewGuid();
    // n cryptographically random bytes as lower-case hex (tokens, salts shown as text).
    static std::string RandomHex(size_t byteCount);
    // True for the 8-4-4-4-12 lower-case hex form.
    static bool IsGuidText(const std::string& text);
};

}  // namespace Platform
