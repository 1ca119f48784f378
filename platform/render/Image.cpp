/*
 * Holds the pixel work: building a picture, copying foreign memory into RGBA, and blending colours
 * or whole pictures onto it. Width, height and the byte vector change together, so the vector has
 * exactly width * height * 4 bytes, and the loops rely on that. Draw goes through At and Blend for
 * each pixel, so the blending rule lives in one place. Alpha is stored straight, not multiplied
 * into the colour.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
bool ValidSize(int w, int h) {
    return w >= 0 && h >= 0 && w <= Image::kMaxSide && h <= Image::kMaxSide;
}
}  // namespace

Image::Image(int width, int height, Color32 fill) {
    if (!ValidSize(width, height)) {
        Debug::LogError("[Image] Refused image size " + std::to_string(width) + "x" + std::to_string(height));
        // A refused size leaves both sides 0 and no pixels, so a caller finds out through Empty().
        return;
    }
    _width = width;
    _height = height;
    _pixels.resize(size_t(width) * size_t(height) * 4);
    Fill(fill);
}

Image Image::FromPixels(const void* pixels, int width, int height, int pitchBytes, PixelOrder order,
                        bool bottomUp) {
    // The pitch may exceed width * 4; the extra bytes at the end of each row are padding and are
    // not copied.
    if (!pixels || pitchBytes < width * 4) {
        Debug::LogError("[Image] Pixel memory missing or its pitch is too small");
        return {};
    }
    Image img(width, height);
    if (img.Empty()) return img;
    const auto* src = static_cast<const uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        // With bottomUp and a height of 3, target row 0 reads source row 2.
        const uint8_t* row = src + size_t(bottomUp ? height - 1 - y : y) * size_t(pitchBytes);
        uint8_t* dst = img._pixels.data() + size_t(y) * size_t(width) * 4;
        if (order == PixelOrder::RGBA) {
            std::memcpy(dst, row, size_t(width) * 4);
            continue;
        }
        for (int x = 0; x < width; ++x, row += 4, dst += 4) {
            if (order == PixelOrder::BGRA) {
                dst[0] = row[2], dst[1] = row[1], dst[2] = row[0], dst[3] = row[3];
            } else {
                dst[0] = row[1], dst[1] = row[2], dst[2] = row[3], dst[3] = row[0];
            }
        }
    }
    return img;
}

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Image::Fill(Color32 c) {
    for (size_t i = 0; i < _pixels.size(); i += 4) {
        _pixels[i] = c.r, _pixels[i + 1] = c.g, _pixels[i + 2] = c.b, _pixels[i + 3] = c.a;
    }
}

void Image::Blend(int x, int y, Color32 c, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const float sa = std::clamp(coverage, 0.0f, 1.0f) * (c.a / 255.0f);
    // Leaving here also keeps oa above zero, which mix divides by.
    if (sa <= 0.0f) return;
    uint8_t* p = &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1.0f - sa);
    auto mix = [&](uint8_t s, uint8_t d) {
        // White at coverage 0.5 over opaque black gives 127.5, stored as 128. Over a fully
        // transparent pixel da is 0, so the new colour is kept unchanged and only its alpha is
        // scaled.
        const float v = (s * sa + d * da * (1.0f - sa)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

void Image::Draw(const Image& src, int x, int y) {
    // The target rectangle is clipped first: at x = -3 the loop starts in column 0 and reads
    // source column 3. A source wholly outside gives an empty range.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(_width, x + src._width), y1 = std::min(_height, y + src._height);
    for (int ty = y0; ty < y1; ++ty)
        for (int tx = x0; tx < x1; ++tx) Blend(tx, ty, src.At(tx - x, ty - y));
}

void Image::FlipVertical() {
    const size_t rowBytes = size_t(_width) * 4;
    // Stopping at half the height leaves the middle row of an odd height in place and keeps rows
    // from being swapped back.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(_pixels.begin() + ptrdiff_t(size_t(y) * rowBytes),
                         _pixels.begin() + ptrdiff_t(size_t(y + 1) * rowBytes),
                         _pixels.begin() + ptrdiff_t(size_t(_height - 1 - y) * rowBytes));
}

size_t Image::CountVisible() const {
    size_t n = 0;
    for (size_t i = 3; i < _pixels.size(); i += 4) n += _pixels[i] != 0;
    return n;
}

}  // namespace Platform
