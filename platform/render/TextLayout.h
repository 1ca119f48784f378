#pragma once
// Measuring and wrapping text runs with the cached fonts. Words wrap at spaces; a word wider
// than the box breaks between characters; '\n' always breaks. Inline sprites take a square of
// their run's line height. Spaces at the end of a wrapped line do not count to its width.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/RichText.h"

namespace Platform {

struct LayoutPiece {
    std::string text;    // empty for a sprite
    std::string sprite;  // the sprite's name for an inline sprite
    TextStyle style;
    int x = 0;      // from the line's left edge
    int width = 0;  // a sprite's width is also its height
};

struct LayoutLine {
    std::vector<LayoutPiece> pieces;
    int y = 0;  // top of the line from the layout's top
    int width = 0;
    int height = 0;  // the tallest run's line height
    int ascent = 0;  // the tallest run's ascent: baseline = y + ascent
};

struct TextLayoutResult {
    std::vector<LayoutLine> lines;
    int width = 0;                 // widest line
    int height = 0;                // sum of line heights
    bool overflowsHeight = false;  // taller than the height given
};

enum class TextAlign { Left, Center, Right };

class TextLayout {
public:
    static int LineHeight(const TextStyle& style);
    static int Ascent(const TextStyle& style);

    // One line per '\n'-separated line, no wrapping: the widest line by the summed line heights.
    static TextSize Measure(std::string_view text, const TextStyle& style);
    static TextSize Measure(const std::vector<TextRun>& runs);

    // Wraps into maxWidth pixels (0 or less: no wrapping). Lines never exceed maxWidth unless a
    // single character or sprite is wider than the box.
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, int maxWidth, int maxHeight = INT_MAX);
    static TextLayoutResult Layout(std::string_view text, const TextStyle& style, int maxWidth,
                                   int maxHeight = INT_MAX);

    // Draws the laid-out text (sprites are left to the caller) into a box of the layout's size,
    // or of the given size when larger, with each line aligned in it.
    static Image Render(const TextLayoutResult& layout, TextAlign align = TextAlign::Left, int boxWidth = 0,
                        int boxHeight = 0);
};

}  // namespace Platform
