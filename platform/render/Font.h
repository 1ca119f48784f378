#pragma once
// One TrueType face opened at one pixel size, on SDL2_ttf. Needs no window: measuring and
// rendering work headless. Get fonts through FontCache rather than opening them one by one.
// Main thread only (the glyph rasteriser is shared).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/render/Image.h"

namespace Platform {

struct TextSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TextSize&, const TextSize&) = default;
};

// One glyph of a font: where its picture sits from the pen (x right, y up from the baseline) and
// how far the pen moves. The picture is white coverage, tinted when drawn; none for a blank.
struct Glyph {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int advance = 0;
    std::shared_ptr<const Image> picture;
    int pictureLeft = 0;  // the picture's left edge from the pen
};

class Font {
public:
    // None when the file cannot be opened (logged). Synthetic styles slant or embolden a face
    // that has no italic or bold file of its own.
    static std::unique_ptr<Font> Open(const std::filesystem::path& file, int pixelSize,
                                      bool syntheticBold = false, bool syntheticItalic = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int PixelSize() const { return _pixelSize; }
    // Above the baseline, in pixels (positive).
    int Ascent() const;
    // Below the baseline, in pixels (positive).
    int Descent() const;
    // Baseline to baseline of consecutive lines.
    int LineHeight() const;
    // Height of the glyph box, ascent plus descent.
    int Height() const;

    // The glyph of a code point, rasterised once and kept with the font (the renderer shares the
    // pictures through its atlas). A code point the face lacks gives its missing-glyph box.
    const Glyph& GlyphOf(uint32_t codePoint) const;
    // The pen's extra move between two neighbouring glyphs.
    int Kerning(uint32_t previous, uint32_t codePoint) const;

    // One line of UTF-8 text, no wrapping; the height is Height() even for an empty text. The
    // width is the sum of the glyphs' advances and kerning, the same walk that places them when
    // drawn, so what is measured is what is drawn. Sizes of recent texts are cached per font.
    TextSize Measure(std::string_view utf8) const;
    int MeasureWidth(std::string_view utf8) const { return Measure(utf8).width; }
    // The text in the colour, anti-aliased, Measure-sized; empty for an empty text.
    Image Render(std::string_view utf8, Color32 color) const;

    // Decodes one UTF-8 code point at text[i] and moves i past it (a stray byte reads as itself).
    static uint32_t NextCodePoint(std::string_view text, size_t& i);

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _pixelSize = 0;
};

}  // namespace Platform
