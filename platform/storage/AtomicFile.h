#pragma once
// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file beside the
// target, is flushed to disk, renamed over the target and the folder entry is flushed too, so a
// reader (or the next run after a crash) sees either the old complete file or the new one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class AtomicFile {
public:
    // Creates missing folders. `mode` is the permission of a newly created file.
    // Returns false and fills `error` (when given) on failure; the old file is then untouched.
    static bool Write(const std::filesystem::path& path, std::string_view data, std::string* error = nullptr,
                      unsigned mode = 0644);
    // The file's bytes, or none when it is missing or unreadable (`error` says which:
    // empty for a missing file). Files bigger than `maxBytes` are refused.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr,
                                           std::size_t maxBytes = 64u << 20);
    // Name of the temporary file used while writing `path`.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

}  // namespace Platform
