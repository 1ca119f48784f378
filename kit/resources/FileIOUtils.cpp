/*
 * Empties folders and finds files by name, reporting problems through error codes rather than
 * exceptions in its file system calls. Both clean-up methods share one routine and differ only in
 * whether subfolders go too. A deletion that fails is logged and the rest still proceeds.
 */
#include "kit/resources/FileIOUtils.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kit/core/Log.h"

namespace Brisko::Utils {

namespace fs = std::filesystem;

namespace {
bool IsDirectory(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a path that is a link to a folder is not
    // accepted as a folder.
    return fs::is_directory(fs::symlink_status(path, ec)) && !ec;
}

void RemoveEntries(const fs::path& path, bool subfolders) {
    if (!IsDirectory(path)) return;
    std::error_code ec;
    // Entries are gathered before anything is deleted, since changing a folder while iterating
    // over it may or may not show in the iteration.
    std::vector<fs::path> files, folders;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
        std::error_code kindError;
        // A link to a folder lands among the files, so only the link is removed and its target
        // stays untouched.
        if (entry.is_directory(kindError) && !entry.is_symlink(kindError))
            folders.push_back(entry.path());
        else
            files.push_back(entry.path());
    }
    if (ec) Game::Log::Error("[FileIOUtils] Cannot list " + path.string() + ": " + ec.message());
    for (const auto& f : files)
        if (!fs::remove(f, ec) && ec)
            Game::Log::Error("[FileIOUtils] Cannot delete " + f.string() + ": " + ec.message());
    if (!subfolders) return;
    for (const auto& d : folders)
        if (fs::remove_all(d, ec) == static_cast<std::uintmax_t>(-1) || ec)
            Game::Log::Error("[FileIOUtils] Cannot delete " + d.string() + ": " + ec.message());
}
}  // namespace

void FileIOUtils::ClearDirectory(const fs::path& path) {
    RemoveEntries(path, true);
}

void FileIOUtils::ClearFileInTopDirectory(const fs::path& path) {
    RemoveEntries(path, false);
}

bool FileIOUtils::MatchesWildcard(const std::string& name, const std::string& pattern) {
    // Iterative matching with one back-track point for the last '*'.
    std::size_t n = 0, p = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last '*' takes one more character and matching resumes behind it.
            // For "abab" against "*ab", the first "ab" uses up the pattern too early, so the star
            // grows to cover "ab" and the second "ab" matches.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::optional<fs::path> FileIOUtils::FindFileInDirectory(const fs::path& path,
                                                         const std::string& searchPattern,
                                                         const std::string& fileName) {
    if (!IsDirectory(path)) return std::nullopt;
    std::error_code ec;
    // Sorted so that "the first" is the same on every machine.
    std::vector<fs::path> matches;
    for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const std::string name = it->path().filename().string();
        // Both tests must hold, so the pattern can only narrow the exact name.
        if (name == fileName && MatchesWildcard(name, searchPattern)) matches.push_back(it->path());
    }
    if (matches.empty()) return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace Brisko::Utils
