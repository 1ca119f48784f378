#pragma once
// Writes a captured frame to a PNG file: from an Image, or straight from a software surface's
// pixel memory (any of the usual byte orders, top-down or GL's bottom-up). Folders are created
// and the file is replaced atomically.
#include <filesystem>

#include "platform/render/Image.h"

namespace Platform {

class ScreenshotWriter {
public:
    static bool Write(const Image& frame, const std::filesystem::path& path);
    static bool Write(const void* pixels, int width, int height, int pitchBytes, PixelOrder order,
                      bool bottomUp, const std::filesystem::path& path);
};

}  // namespace Platform
