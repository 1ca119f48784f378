#pragma once
// One TrueType face opened at one pixel size, on SDL2_ttf. Needs no window: measuring and
// rendering work headless. Get fonts through FontCache rather than opening them one by one.
// Main thread only (the glyph rasteriser is shared).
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

    // One line of UTF-8 text, no wrapping; the height is Height() even for an empty text.
    // Sizes of recent texts are cached per font.
    TextSize Measure(std::string_view utf8) const;
    int MeasureWidth(std::string_view utf8) const { return Measure(utf8).width; }
    // The text in the colour, anti-aliased, Measure-sized; empty for an empty text.
    Image Render(std::string_view utf8, Color32 color) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    int _pixelSize = 0;
};

}  // namespace Platform
