#pragma once
// Resource paths of item pictures built from item ids (skins, pets, mount items, world numbers).
// An id comes from saves and server data, so only a plain id is joined to its folder's prefix;
// anything else (a path, "..", a separator, an empty id) gives the fallback icon and a log line.
#include <string>
#include <string_view>

namespace Game::UI {

class ItemIconPath {
public:
    static constexpr std::string_view kFallback = "Sprites/IconUI/Icon_UI_Fallback";

    // Letters, digits, '_' and '-' only, 1 to 64 of them.
    static bool IsPlainId(std::string_view id);
    // prefix + id for a plain id whose path stays under the content root, else kFallback.
    static std::string Resolve(std::string_view prefix, std::string_view id);
};

}  // namespace Game::UI
