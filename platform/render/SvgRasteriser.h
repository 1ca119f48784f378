#pragma once
// Vector pictures (SVG) drawn into RGBA images with librsvg. Icons are kept as SVG sources in
// the content folder and drawn at the size the screen needs, so they stay sharp at any density.
// Main thread only (librsvg's handles are not shared between threads here).
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/render/Image.h"

namespace Platform {

class SvgRasteriser {
public:
    // The picture drawn to fit width x height (aspect kept, centred); none when the document does
    // not parse or draw (logged with the name).
    static std::optional<Image> Rasterise(std::string_view svg, int width, int height, std::string_view name);
    // The picture at its own size (the document's width and height, or its view box) times scale.
    static std::optional<Image> Rasterise(std::string_view svg, float scale, std::string_view name);
    static std::optional<Image> LoadFile(const std::filesystem::path& file, float scale);
};

}  // namespace Platform
