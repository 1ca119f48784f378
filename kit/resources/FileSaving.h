#pragma once
// Whole text files: written as UTF-16 little-endian with its byte-order mark (atomically: a reader
// sees the old file or the new one), read back in the encoding its byte-order mark names, UTF-8
// without one. Texts in memory are UTF-8.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Brisko::Utils {

class FileSaving {
public:
    // Replaces the file; false (logged) when it cannot be written, the old file then untouched.
    static bool Save(const std::filesystem::path& path, std::string_view txt);
    // The file's whole text, or none when it does not exist (or cannot be read, logged).
    static std::optional<std::string> Load(const std::filesystem::path& path);

    // Encoding helpers (malformed input becomes U+FFFD rather than failing).
    static std::string Utf8ToUtf16Le(std::string_view utf8);
    static std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
};

}  // namespace Brisko::Utils
