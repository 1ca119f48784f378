#pragma once
// A text label: rich-text markup (colour, size, bold, italic, inline sprites "<sprite=0>"), a font
// size, alignment in its rectangle, word wrapping and auto-sizing between two font sizes. Preferred
// sizes are measured with the real font.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/TextMeasure.h"

namespace Platform {
class Image;
}

namespace Platform::UI {

// A label laid out in its rectangle, in the rectangle's local units (y up): the glyph pictures to
// draw, the inline sprites and quads, and the box of every character.
struct TextMeshGlyph {
    Rect rect;
    std::shared_ptr<const Platform::Image> picture;  // white coverage, tinted by color
    Color32 color;                                   // the rich text's colour (rgb; alpha from the label)
};
struct TextMeshSprite {
    Rect rect;
    std::string name;
    bool quad = false;  // a gap someone else draws a picture over
};
struct TextMesh {
    std::vector<TextMeshGlyph> glyphs;
    std::vector<TextMeshSprite> sprites;
    // One per byte of text(): the box of the character that byte belongs to. Markup draws
    // nothing: its bytes get an empty box where the drawn text goes on.
    std::vector<Rect> characters;
    float pixelsPerUnit = 1;  // the density the glyphs were rasterised for
};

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

    // The label laid out for drawing at this many frame pixels per local unit, rebuilt only when
    // its text, size, style, colour, rectangle or the density changed; then the mesh listener runs.
    const TextMesh& Mesh(float pixelsPerUnit = 1) const;
    // The mesh at the density it was last built for (1 when it never was), brought up to date.
    const TextMesh& CurrentMesh() const;
    // Where the character at this byte index of text() lands after the last layout (Mesh() is
    // built first when there is none); none past the text's end.
    std::optional<Rect> CharacterRect(int index) const;
    // Runs after every rebuild of the mesh (one listener: the component that decorates it).
    void SetMeshListener(std::function<void(const TextMesh&)> listener) {
        _meshListener = std::move(listener);
    }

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

    struct MeshKey {
        std::string text;
        int size = 0;
        float ppu = 0;
        Rect rect;
        Color32 color;
        FontStyles style = FontStyles::Normal;
        TextAlignment alignment = TextAlignment::TopLeft;
        bool rich = true, wrap = true;
        friend bool operator==(const MeshKey&, const MeshKey&) = default;
    };
    mutable std::optional<MeshKey> _meshKey;
    mutable TextMesh _mesh;
    std::function<void(const TextMesh&)> _meshListener;
};

using TextMeshProUGUI = Text;

}  // namespace Platform::UI
