#pragma once
// Measures label text with the real fonts. Kept free of render types so UI headers can use it
// next to the engine's colour types.
#include <string_view>

namespace Platform::UI {

struct TextMeasureStyle {
    int size = 36;
    bool bold = false;
    bool italic = false;
    bool richText = true;
};

struct TextMeasureResult {
    float width = 0;
    float height = 0;
    int lines = 0;
    bool splitWord = false;  // wrapping had to break a word that is wider than the box
};

class TextMeasure {
public:
    // maxWidth <= 0: no wrapping.
    static TextMeasureResult Measure(std::string_view text, const TextMeasureStyle& style, float maxWidth);
    // The text with its markup removed (sprites and tags dropped).
    static std::string PlainText(std::string_view text);
};

}  // namespace Platform::UI
