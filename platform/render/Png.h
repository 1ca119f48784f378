#pragma once
// PNG in and out of Image, on SDL2_image. Decoding reads whatever SDL_image can (PNG, JPEG...)
// and always yields RGBA. Saving is atomic: the bytes go to a temporary file beside the target,
// are flushed to disk, and only then renamed over it, so a crash never leaves half a picture.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/Image.h"

namespace Platform {

class Png {
public:
    // The PNG file's bytes; empty on failure (logged).
    static std::vector<uint8_t> Encode(const Image& image);
    // None when the bytes are not a picture (logged).
    static std::optional<Image> Decode(std::span<const uint8_t> bytes);

    static std::optional<Image> Load(const std::filesystem::path& path);
    // Creates the folders, writes atomically; false on failure (logged), the old file untouched.
    static bool Save(const Image& image, const std::filesystem::path& path);

    // Atomic write of any bytes (temporary file, flush, rename); false on failure (logged).
    static bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
};

}  // namespace Platform
