#pragma once
// Rich-text markup split into runs of one style: <b>, <i>, <color=#rrggbb[aa]> or a colour name,
// <size=N> and the matching closers, and inline sprites <sprite name="coin">, <sprite="coin">
// or <sprite=3>, and quads <quad name=coin size=36 width=1 />: a blank square of that many pixels
// that a caller lays a picture over. A tag that is not one of these, or a closer with nothing open,
// stays as text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"

namespace Platform {

struct TextStyle {
    int size = 24;  // pixels
    bool bold = false;
    bool italic = false;
    Color32 color{255, 255, 255, 255};
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string text;  // UTF-8; empty for a sprite
    TextStyle style;
    std::string sprite;  // an inline sprite's name (or index); empty for text
    int quad = 0;        // a quad's side in pixels: a gap drawn by someone else; 0 for a sprite
    bool IsSprite() const { return !sprite.empty(); }
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

class RichText {
public:
    // With sources, also where each run came from in the markup: per text run the markup index
    // of each of its bytes, per sprite run the index of its tag (one entry).
    static std::vector<TextRun> Parse(std::string_view markup, const TextStyle& base,
                                      std::vector<std::vector<int>>* sources = nullptr);
    // #rgb, #rrggbb, #rrggbbaa or a name (white, black, red, green, blue, yellow, orange,
    // purple, grey/gray, cyan, magenta); none when not a colour.
    static bool ParseColor(std::string_view text, Color32& out);
};

}  // namespace Platform
