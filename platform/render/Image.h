#pragma once
// An RGBA picture in memory: 8 bits per channel, rows top to bottom, no padding. What fonts
// render into, what PNG files decode to, and what screenshots are written from.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"

namespace Platform {

// Byte order of foreign pixel memory handed to Image::FromPixels.
enum class PixelOrder {
    RGBA,  // r, g, b, a in memory
    BGRA,  // b, g, r, a in memory (a little-endian ARGB8888 window surface)
    ARGB,  // a, r, g, b in memory
};

class Image {
public:
    // Largest side accepted; a bigger or negative size gives an empty image (logged).
    static constexpr int kMaxSide = 16384;

    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    // Copies pixels from memory with the given row pitch; bottomUp flips rows (GL read-back).
    static Image FromPixels(const void* pixels, int width, int height, int pitchBytes, PixelOrder order,
                            bool bottomUp = false);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    const std::vector<uint8_t>& Bytes() const { return _pixels; }
    uint8_t* Data() { return _pixels.data(); }
    const uint8_t* Data() const { return _pixels.data(); }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    void Fill(Color32 c);
    // Source-over blending of one colour onto a pixel; coverage (0..1) scales the colour's alpha.
    void Blend(int x, int y, Color32 c, float coverage = 1.0f);
    // Draws another image with its top-left corner at (x, y), blended, clipped to this image.
    void Draw(const Image& src, int x, int y);
    void FlipVertical();
    // Pixels whose alpha is above zero.
    size_t CountVisible() const;

    friend bool operator==(const Image&, const Image&) = default;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace Platform
