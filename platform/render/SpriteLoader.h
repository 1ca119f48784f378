#pragma once
// Sprites from the content folder by resource path: "Icons/Gem" reads content/Icons/Gem.png
// (or the path as given when it carries an extension). Pictures are cached by path. A path
// with no picture is logged once; LoadOrIcon then hands out a generated icon instead.
#include <memory>
#include <string_view>

#include "platform/render/Image.h"

namespace Platform {

class SpriteLoader {
public:
    // The picture, or none when missing, unreadable or the path leaves the content folder.
    static std::shared_ptr<const Image> Load(std::string_view resourcePath);
    // The picture, or a generated icon for the path's last part (the sprite's name).
    static std::shared_ptr<const Image> LoadOrIcon(std::string_view resourcePath, int iconSize = 128);
    static void ClearCache();
};

}  // namespace Platform
