/*
 * Joins a folder prefix and an item id into a resource path, and swaps in the fallback icon when
 * the id or the joined path fails its check.
 */
#include "game/hud/ItemIconPath.h"

#include "kit/core/Log.h"
#include "platform/engine/Resources.h"

namespace Game::UI {

bool ItemIconPath::IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string ItemIconPath::Resolve(std::string_view prefix, std::string_view id) {
    std::string path = std::string(prefix) + std::string(id);
    if (IsPlainId(id) && Platform::Resources::IsSafeResourcePath(path)) return path;
    std::string shown;
    // The log shows at most 64 bytes of the id, with '?' for each byte outside printable ASCII, so
    // a line break in an id cannot split the log line.
    for (unsigned char c : id.substr(0, 64)) shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    Game::Log::Error("[ItemIconPath] Refused the item id '" + shown + "' under " + std::string(prefix) +
                     "; showing the fallback icon");
    return std::string(kFallback);
}

}  // namespace Game::UI
