/*
 * Resolves the data and content folders on each call: a path that was set wins, then the
 * environment, then a default. Nothing is cached or created here, and setting an empty path brings
 * the lookup back. One mutex guards both stored paths.
 */
#include "platform/engine/Paths.h"

#include <cstdlib>
#include <mutex>

namespace Platform {

namespace {
std::mutex g_mutex;
std::filesystem::path g_dataDir;
std::filesystem::path g_contentDir;
}  // namespace

std::filesystem::path Paths::DataDir() {
    std::lock_guard lock(g_mutex);
    if (!g_dataDir.empty()) return g_dataDir;
    // A variable that is set but empty counts as missing.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "moorvale";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "moorvale";
    // With neither variable available, the result depends on the current working directory.
    return std::filesystem::current_path() / "moorvale-data";
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    std::lock_guard lock(g_mutex);
    g_dataDir = dir;
}

std::filesystem::path Paths::ContentDir() {
    std::lock_guard lock(g_mutex);
    if (!g_contentDir.empty()) return g_contentDir;
    if (const char* env = std::getenv("MOORVALE_CONTENT_DIR"); env && *env) return env;
    return std::filesystem::path(MOORVALE_SOURCE_DIR) / "content";
}

void Paths::SetContentDir(const std::filesystem::path& dir) {
    std::lock_guard lock(g_mutex);
    g_contentDir = dir;
}

}  // namespace Platform
