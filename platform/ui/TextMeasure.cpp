// Only render headers here: their pixel type shares a name with the engine's colour type.
#include "platform/ui/TextMeasure.h"

#include <cmath>
#include <string>

#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

namespace Platform::UI {

TextMeasureResult TextMeasure::Measure(std::string_view text, const TextMeasureStyle& s, float maxWidth) {
    if (text.empty()) return {};
    TextStyle style;
    style.size = s.size;
    style.bold = s.bold;
    style.italic = s.italic;
    // The small allowance keeps a width such as 119.9995 at 120 instead of losing a pixel. A width
    // that floors to 0 means no wrapping.
    int wrap = maxWidth > 0 ? static_cast<int>(std::floor(maxWidth + 0.001f)) : 0;
    TextLayoutResult r;
    if (s.richText) {
        r = TextLayout::Layout(RichText::Parse(text, style), wrap);
    } else {
        std::vector<TextRun> runs{TextRun{std::string(text), style, {}, 0}};
        r = TextLayout::Layout(runs, wrap);
    }
    int lines = static_cast<int>(r.lines.size());
    float h = static_cast<float>(r.height);
    // Text that isn't empty but yields no lines still takes one line's height in the base style,
    // while empty text returned zero above.
    if (lines == 0) h = static_cast<float>(TextLayout::LineHeight(style));
    return {static_cast<float>(r.width), h, lines, r.splitWord};
}

std::string TextMeasure::PlainText(std::string_view text) {
    std::string out;
    // Any style will do for parsing, since only the text of the runs is kept.
    for (auto& run : RichText::Parse(text, TextStyle{}))
        if (!run.IsSprite()) out += run.text;
    return out;
}

}  // namespace Platform::UI
