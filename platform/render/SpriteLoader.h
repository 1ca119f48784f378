#pragma once
// Sprites from the content folder by resource path: "Icons/Gem" reads content/Icons/Gem.png, or
// draws content/Icons/Gem.svg when there is no PNG (or the path as given when it carries an
// extension). Pictures are cached by path. A path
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
    // Pixels per unit of an SVG source's own size (the screen's density); pictures drawn at the
    // old density are dropped from the cache.
    static void SetDensity(float density);
    static float Density();
    static void ClearCache();
};

}  // namespace Platform
