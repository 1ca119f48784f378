#pragma once
// Finds the file of a sound by name: <folder>/<name>.wav, else <folder>/<name>.ogg. The folder
// is content/Audio unless one is given. A name with no file, or one that could step out of the
// folder, is logged once and then skipped quietly, so a missing sound never floods the log.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Platform {

class SoundLibrary {
public:
    // An empty folder means the content directory's "Audio" folder, read at each new lookup.
    explicit SoundLibrary(std::filesystem::path folder = {});

    // The sound's file, or none (logged the first time for each name). Empty names are none,
    // without a log: callers use them for "no sound".
    std::optional<std::filesystem::path> Resolve(std::string_view name);
    // Forgets what was found and what was logged (the content folder changed).
    void Reset();

    std::filesystem::path Folder() const;
    // Names are plain file stems: letters, digits, '_', '-', '.', ' ' and no "..".
    static bool IsValidName(std::string_view name);

private:
    std::filesystem::path _folder;
    std::unordered_map<std::string, std::optional<std::filesystem::path>> _resolved;
};

}  // namespace Platform
