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
    // Where each byte of text came from in the markup (a sprite: its tag); empty when the
    // layout was not given sources.
    std::vector<int> source;
    bool quad = false;  // a blank square for a picture laid over it by the caller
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
    bool splitWord = false;        // a word wider than the box was broken inside itself
};

enum class TextAlign { Left, Center, Right };

// A glyph's picture placed in the layout's box: top-left corner, pixels, y down from the top.
struct PlacedGlyph {
    int x = 0, y = 0;
    std::shared_ptr<const Image> picture;  // white coverage
    Color32 color;
};
// The box of one character (or inline sprite): from its pen position across its advance, over its
// line's height; source is the markup index it came from (-1 without sources).
struct PlacedCharacter {
    int source = -1;
    int x = 0, y = 0, width = 0, height = 0;
};
struct PlacedSprite {
    std::string name;
    int x = 0, y = 0, side = 0;  // top-left, y down
    bool quad = false;           // a gap: nothing of it is drawn here
};
struct PlacedText {
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedCharacter> characters;  // in reading order
    std::vector<PlacedSprite> sprites;
    void Clear() {
        glyphs.clear();
        characters.clear();
        sprites.clear();
    }
};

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
    // The same, carrying RichText::Parse's sources into the pieces.
    static TextLayoutResult Layout(const std::vector<TextRun>& runs,
                                   const std::vector<std::vector<int>>* sources, int maxWidth,
                                   int maxHeight = INT_MAX);
    static TextLayoutResult Layout(std::string_view text, const TextStyle& style, int maxWidth,
                                   int maxHeight = INT_MAX);

    // Places every glyph of the laid-out text from the fonts' glyph metrics and kerning (the walk
    // that measured it), each line aligned in a box of the layout's width or boxWidth when larger.
    static void Place(const TextLayoutResult& layout, TextAlign align, int boxWidth, PlacedText& out);

    // Draws the laid-out text (sprites are left to the caller) into a box of the layout's size,
    // or of the given size when larger, with each line aligned in it.
    static Image Render(const TextLayoutResult& layout, TextAlign align = TextAlign::Left, int boxWidth = 0,
                        int boxHeight = 0);
};

}  // namespace Platform
