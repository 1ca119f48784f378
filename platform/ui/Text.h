#pragma once
// A text label: rich-text markup (colour, size, bold, italic, inline sprites "<sprite=0>"), a font
// size, alignment in its rectangle, word wrapping and auto-sizing between two font sizes. Preferred
// sizes are measured with the real font.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextMeasure.h"

namespace Platform::UI {

enum class FontStyles : int { Normal = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

// Rows top/middle/bottom by columns left/center/right, numbered like the text anchors.
enum class TextAlignment : int {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);

    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    FontStyles fontStyle = FontStyles::Normal;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool enableWordWrapping = true;
    bool enableAutoSizing = false;
    float fontSizeMin = 18.0f;
    float fontSizeMax = 72.0f;
    bool richText = true;

    // The size actually used: the font size, or the auto-size result for the current rectangle.
    float renderedFontSize() const;
    // Width of the text on one line (each '\n' still breaks), height when wrapped to the rectangle.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The size the text needs when wrapped into the given width (0 or less: no wrapping).
    Vector2 GetPreferredValues(float width, float height = 0) const;
    Vector2 GetPreferredValues(const std::string& text, float width, float height = 0) const;
    // The text with its markup removed.
    std::string GetParsedText() const { return TextMeasure::PlainText(_text); }

    void VisitFields(FieldVisitor& v) override;

private:
    TextMeasureStyle StyleAt(float size) const;
    TextMeasureResult MeasureCached(const std::string& text, float size, float maxWidth) const;

    std::string _text;
    float _fontSize = 36.0f;
    // The last few measurements: layout asks the same question several times per pass.
    struct CacheEntry {
        std::string text;
        TextMeasureStyle style;
        float maxWidth = -1;
        TextMeasureResult result;
    };
    mutable CacheEntry _cache[4];
    mutable int _cacheNext = 0;
};

using TextMeshProUGUI = Text;

}  // namespace Platform::UI
