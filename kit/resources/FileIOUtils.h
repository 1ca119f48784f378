#pragma once
// Folder clean-up and search. Each does nothing (returns none) when the folder does not exist;
// symbolic links are removed as links, never followed into what they point at.
#include <filesystem>
#include <optional>
#include <string>

namespace Brisko::Utils {

class FileIOUtils {
public:
    // Deletes every file directly in the folder, then every subfolder with its contents.
    static void ClearDirectory(const std::filesystem::path& path);
    // Deletes every file directly in the folder; subfolders stay.
    static void ClearFileInTopDirectory(const std::filesystem::path& path);
    // The first file, searching the folder and all its subfolders, that matches the wildcard
    // pattern ('*' any run, '?' one character) and whose name equals fileName exactly.
    static std::optional<std::filesystem::path> FindFileInDirectory(const std::filesystem::path& path,
                                                                    const std::string& searchPattern,
                                                                    const std::string& fileName);
    static bool MatchesWildcard(const std::string& name, const std::string& pattern);
};

}  // namespace Brisko::Utils
