/*
 * Captured pixels become an Image if they are not one already, and Png::Save writes it; the result
 * says whether a file was saved.
 */
#include "platform/render/ScreenshotWriter.h"

#include "platform/engine/Log.h"
#include "platform/render/Png.h"

namespace Platform {

bool ScreenshotWriter::Write(const Image& frame, const std::filesystem::path& path) {
    if (!path.has_filename()) {
        Debug::LogError("[Screenshot] No file name to write the screenshot to");
        return false;
    }
    const bool ok = Png::Save(frame, path);
    if (ok) Debug::Log("[Screenshot] Saved " + path.string());
    return ok;
}

bool ScreenshotWriter::Write(const void* pixels, int width, int height, int pitchBytes, PixelOrder order,
                             bool bottomUp, const std::filesystem::path& path) {
    const Image frame = Image::FromPixels(pixels, width, height, pitchBytes, order, bottomUp);
    // Pixels that yield an empty Image end here, before the path is looked at.
    if (frame.Empty()) return false;
    return Write(frame, path);
}

}  // namespace Platform
