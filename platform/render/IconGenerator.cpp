/*
 * Paints an icon from nothing but a name and a size. The name's hash becomes the disc's fill
 * colour, and the rim and the letter's ink are derived from that fill. The letter is blended over
 * the finished disc last, so an early return still hands back a usable icon.
 */
#include "platform/render/IconGenerator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "platform/render/FontCache.h"

namespace Platform {

namespace {

uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (const char c : s) {
        // Bytes go in as unsigned, so a UTF-8 byte above 127 hashes alike whether or not char is
        // signed; the multiply wraps modulo 2^32.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

Color32 FromHsv(double hue, double sat, double val) {
    const double c = val * sat;
    const double hp = std::fmod(hue / 60.0, 6.0);
    // Hue 210 gives hp 3.5 and x = c * 0.5, so the fourth branch makes green half of blue before m
    // lifts all three channels.
    const double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const double m = val - c;
    auto to8 = [&](double v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v + m, 0.0, 1.0) * 255.0));
    };
    return {to8(r), to8(g), to8(b), 255};
}

}  // namespace

Color32 IconGenerator::ColorFor(std::string_view name) {
    const uint32_t h = Fnv1a(name);
    const double hue = double(h % 360u);
    const double sat = 0.55 + double((h >> 9) % 30u) / 100.0;   // 0.55 .. 0.84
    const double val = 0.70 + double((h >> 17) % 20u) / 100.0;  // 0.70 .. 0.89
    return FromHsv(hue, sat, val);
}

std::string IconGenerator::LetterFor(std::string_view name) {
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 characters are skipped, so "É1" yields "1".
        if (u < 0x80 && std::isalnum(u)) return std::string(1, char(std::toupper(u)));
    }
    return {};
}

Image IconGenerator::Generate(std::string_view name, int size) {
    size = std::clamp(size, 8, 1024);
    Image icon(size, size);
    const Color32 fill = ColorFor(name);
    // Anti-aliased disc: coverage from the distance of each pixel centre to the rim.
    const double r = size * 0.5 - 1.0;
    const double cx = size * 0.5, cy = size * 0.5;
    const Color32 rim{uint8_t(fill.r * 0.7), uint8_t(fill.g * 0.7), uint8_t(fill.b * 0.7), 255};
    const double rimWidth = std::max(1.0, size / 32.0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // At size 128, r is 63: cover falls from 1 at distance 62.5 to 0 at 63.5, and the rim
            // colour starts beyond 59.
            const double cover = std::clamp(r - d + 0.5, 0.0, 1.0);
            if (cover <= 0.0) continue;
            const bool onRim = d > r - rimWidth;
            icon.Blend(x, y, onRim ? rim : fill, float(cover));
        }

    const std::string letter = LetterFor(name);
    if (letter.empty()) return icon;
    const auto font = FontCache::Get(FontFace::Bold, int(size * 0.6));
    if (!font) return icon;
    // Dark letters on light discs, white on the rest.
    const double luma = 0.299 * fill.r + 0.587 * fill.g + 0.114 * fill.b;
    const Color32 ink = luma > 170 ? Color32{30, 30, 30, 255} : Color32{255, 255, 255, 255};
    const Image glyph = font->Render(letter, ink);
    // Centre the capital's box: ascent above the baseline, no descent for capitals and digits.
    const int x = (size - glyph.Width()) / 2;
    const int capTop = font->Ascent() - int(font->PixelSize() * 0.73);
    // With a pixel size of 76 the capital is taken as 55 high, so in a 128 icon y + capTop is 36
    // whatever the font's ascent.
    const int capHeight = int(font->PixelSize() * 0.73);
    const int y = (size - capHeight) / 2 - capTop;
    icon.Draw(glyph, x, y);
    return icon;
}

}  // namespace Platform
