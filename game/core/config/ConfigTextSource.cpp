/*
 * Turns resource paths into file paths and reads whole files as text. The two path builders pass
 * their input through IsSafeResourcePath first, so a refused path gives no file name. The override
 * folder is shared state behind a mutex, and an empty value there means the default folder.
 */
#include "game/core/config/ConfigTextSource.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "kit/resources/LoadResourceKit.h"
#include "platform/engine/Paths.h"

namespace Brisko::ConfigSystem {

namespace {
std::mutex g_mutex;
std::filesystem::path g_overrideDir;
}  // namespace

bool ConfigTextSource::IsSafeResourcePath(std::string_view resourcePath) {
    if (resourcePath.empty() || resourcePath.front() == '/' ||
        resourcePath.find('\\') != std::string_view::npos ||
        resourcePath.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= resourcePath.size()) {
        // At the last part find gives npos, which min turns into the length.
        const std::size_t end = std::min(resourcePath.find('/', start), resourcePath.size());
        const std::string_view part = resourcePath.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // For "Configs/" start becomes 8, equal to the length, so the loop runs once more and
        // refuses the empty last part; with < instead of <= the trailing slash would pass.
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ConfigTextSource::ResourceFile(std::string_view resourcePath) {
    if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
    // The ending is appended, not swapped in, so a dot in the name survives: "a.b" becomes
    // "a.b.tsv".
    return Platform::Paths::ContentDir() / (std::string(resourcePath) + ".tsv");
}

std::optional<std::filesystem::path> ConfigTextSource::OverrideFile(std::string_view resourcePath) {
    if (!IsSafeResourcePath(resourcePath)) return std::nullopt;
    return OverrideDir() / (std::string(resourcePath) + ".csv");
}

std::filesystem::path ConfigTextSource::OverrideDir() {
    {
        std::lock_guard lock(g_mutex);
        // The copy is made under the lock, which is released before the default path is built.
        if (!g_overrideDir.empty()) return g_overrideDir;
    }
    return Platform::Paths::ContentDir() / "DevOverrides";
}

void ConfigTextSource::SetOverrideDir(const std::filesystem::path& dir) {
    std::lock_guard lock(g_mutex);
    g_overrideDir = dir;
}

std::optional<std::string> ConfigTextSource::ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it still gives an empty string
    // instead of none.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

std::optional<std::string> ConfigTextSource::LoadText(std::string_view resourcePath) {
    // Through the kit's resource loader, like every other built-in text.
    return Brisko::ResourceManager::LoadResourceKit::LoadText(std::string(resourcePath));
}

}  // namespace Brisko::ConfigSystem
