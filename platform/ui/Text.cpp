/*
 * Measures a label's text and lays it out into positioned glyphs, sprites and character boxes.
 * Measuring goes through a four-entry cache, which auto-sizing and the preferred sizes share;
 * drawing goes through one cached mesh, guarded by a key of everything that shapes it. Nothing
 * marks the label as changed: each call compares current values with the stored ones, so fields
 * may be written directly. The caches are mutable, so even the const methods write to the object
 * and must not run on two threads at once.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

// Needs no invalidation: the next measurement or mesh request compares this text with the one it
// stored.
void Text::SetText(std::string text) {
    _text = std::move(text);
}

TextMeasureStyle Text::StyleAt(float size) const {
    TextMeasureStyle s;
    s.size = std::max(1, static_cast<int>(std::lround(size)));
    // FontStyles works as two bits, 1 for bold and 2 for italic, so BoldItalic (3) sets both.
    s.bold = (static_cast<int>(fontStyle) & 1) != 0;
    s.italic = (static_cast<int>(fontStyle) & 2) != 0;
    s.richText = richText;
    return s;
}

TextMeasureResult Text::MeasureCached(const std::string& text, float size, float maxWidth) const {
    TextMeasureStyle style = StyleAt(size);
    // Unused entries hold a maxWidth of -1, which no caller passes (they give 0 or a positive
    // width), so an empty slot cannot match.
    for (auto& e : _cache)
        if (e.maxWidth == maxWidth && e.style.size == style.size && e.style.bold == style.bold &&
            e.style.italic == style.italic && e.style.richText == style.richText && e.text == text)
            return e.result;
    // Slots are overwritten in turn, the oldest measurement first, whether or not it was used
    // lately.
    CacheEntry& e = _cache[_cacheNext];
    _cacheNext = (_cacheNext + 1) % 4;
    e.text = text;
    e.style = style;
    e.maxWidth = maxWidth;
    e.result = TextMeasure::Measure(text, style, maxWidth);
    return e.result;
}

float Text::renderedFontSize() const {
    if (!enableAutoSizing) return _fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return _fontSize;
    Rect box = rt->rect();
    // Both limits become whole sizes of at least 1, and a maximum below the minimum is raised to
    // it.
    float lo = std::max(1.0f, std::floor(fontSizeMin)), hi = std::max(lo, std::floor(fontSizeMax));
    // A box with no area is an anchor, not a frame: nothing could fit it, so keep the largest.
    if (box.width < 1 || box.height < 1) return hi;
    // Fitting also means no word broken inside itself: a smaller size reads better than "Réglage/s".
    auto fits = [&](float size) {
        // Goes through the cache, so layout passes that repeat the question may skip the
        // measuring. The half unit of slack below absorbs rounding in the measured size.
        TextMeasureResult r = MeasureCached(_text, size, enableWordWrapping ? box.width : 0);
        return r.width <= box.width + 0.5f && r.height <= box.height + 0.5f && !r.splitWord;
    };
    if (fits(hi)) return hi;
    // Whole sizes: the largest that fits, else the minimum (then it overflows).
    while (hi - lo > 1) {
        // Here hi is known not to fit, and lo either fits or is the untried minimum. With limits
        // 18 and 72 and 30 as the largest fit, the tries are 45, 31, 24, 27, 29 and 30, ending at
        // lo 30 and hi 31. This relies on every size below a fitting one fitting too.
        float mid = std::floor((lo + hi) / 2);
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// With auto-sizing this measures at the largest size, so the answer doesn't depend on the current
// rectangle.
float Text::preferredWidth() const {
    return MeasureCached(_text, enableAutoSizing ? fontSizeMax : _fontSize, 0).width;
}

// Unlike the width, this depends on the rectangle's current width, so that must be settled before
// the height is asked for.
float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float w = enableWordWrapping && rt ? rt->rect().width : 0;
    return MeasureCached(_text, enableAutoSizing ? renderedFontSize() : _fontSize, w > 0 ? w : 0).height;
}

Vector2 Text::GetPreferredValues(float width, float height) const {
    return GetPreferredValues(_text, width, height);
}

// Measures at the plain font size even when auto-sizing is on, and ignores the height. An infinite
// width counts as no wrapping, because Measure converts the width to int and infinity has no int
// value.
Vector2 Text::GetPreferredValues(const std::string& text, float width, float) const {
    TextMeasureResult r =
        MeasureCached(text, _fontSize, enableWordWrapping && width > 0 && std::isfinite(width) ? width : 0);
    return {r.width, r.height};
}

// The reference points at the single stored mesh, which the next rebuild overwrites. Only one
// density is kept, so alternating between two rebuilds on every call.
const TextMesh& Text::Mesh(float pixelsPerUnit) const {
    const float k = pixelsPerUnit > 1e-3f ? pixelsPerUnit : 1.0f;
    RectTransform* rt = rectTransform();
    MeshKey key;
    key.rect = rt ? rt->rect() : Rect{};
    key.size = std::max(1, static_cast<int>(std::lround(renderedFontSize() * k)));
    key.ppu = k;
    // Alpha is fixed at 1 so that fading the label leaves the key equal and the mesh is kept.
    key.color = Color32(Color{_color.r, _color.g, _color.b, 1.0f});
    key.style = fontStyle;
    key.alignment = alignment;
    key.rich = richText;
    key.wrap = enableWordWrapping;
    // Compared before the text is copied in: a frame with nothing changed allocates nothing.
    if (_meshKey && _meshKey->text == _text) {
        // The new key's text is still empty, so the stored text is set aside while the other
        // fields are compared, then put back. The clear is needed because a moved-from string has
        // no guaranteed content.
        std::string kept = std::move(_meshKey->text);
        _meshKey->text.clear();
        const bool same = *_meshKey == key;
        _meshKey->text = std::move(kept);
        if (same) return _mesh;
    }
    key.text = _text;
    _meshKey = std::move(key);
    const MeshKey& m = *_meshKey;

    TextStyle base;
    // Parsed at the label's own size, then every run scaled to the density, so <size=N> and quad
    // sizes in the markup scale with the label.
    base.size = std::max(1, static_cast<int>(std::lround(renderedFontSize())));
    base.bold = (static_cast<int>(fontStyle) & 1) != 0;
    base.italic = (static_cast<int>(fontStyle) & 2) != 0;
    base.color = m.color;
    std::vector<std::vector<int>> sources;
    std::vector<TextRun> runs;
    if (richText) {
        runs = RichText::Parse(_text, base, &sources);
    } else if (!_text.empty()) {
        runs.push_back(TextRun{_text, base, {}, 0});
        sources.emplace_back(_text.size());
        // Without markup each byte is its own source: "abc" maps to 0, 1, 2.
        std::iota(sources.back().begin(), sources.back().end(), 0);
    }
    if (k != 1.0f)
        for (TextRun& run : runs) {
            run.style.size = std::max(1, static_cast<int>(std::lround(run.style.size * k)));
            if (run.quad > 0) run.quad = std::max(1, static_cast<int>(std::lround(run.quad * k)));
        }
    // Layout works in whole pixels: a rectangle 100 units wide at density 2 gives a box of 200.
    const int boxWidth = std::max(0, static_cast<int>(std::lround(m.rect.width * k)));
    const TextLayoutResult layout = TextLayout::Layout(runs, &sources, enableWordWrapping ? boxWidth : 0);
    TextAlign ha = TextAlign::Left;
    // The remainder by 3 is the column and the quotient the row: BottomRight is 8, so column 2
    // (right) and row 2 (bottom).
    if (static_cast<int>(alignment) % 3 == 1) ha = TextAlign::Center;
    if (static_cast<int>(alignment) % 3 == 2) ha = TextAlign::Right;
    PlacedText placed;
    TextLayout::Place(layout, ha, boxWidth, placed);

    // The laid-out box in local units, aligned in the rectangle like a picture of it would be.
    const Rect& r = m.rect;
    const float w = std::max(layout.width, boxWidth) / k, h = layout.height / k;
    float x0 = r.xMin();
    // Place has already aligned the lines inside the box, so the box itself moves only when it is
    // wider than the rectangle. Text 120 wide centred in a rectangle from 0 to 100 starts at 50 -
    // 60 = -10 and sticks out 10 on both sides.
    if (w > r.width + 1e-3f) {
        if (ha == TextAlign::Center) x0 = r.center().x - w / 2;
        if (ha == TextAlign::Right) x0 = r.xMax() - w;
    }
    float top = r.yMax();
    if (static_cast<int>(alignment) / 3 == 1) top = r.center().y + h / 2;
    if (static_cast<int>(alignment) / 3 == 2) top = r.yMin() + h;
    // Layout counts y down in pixels, while local y goes up and a Rect starts at its lower edge.
    // With top 10 and density 2, a picture at y 4 and 16 high gets lower edge 10 - 20 / 2 = 0 and
    // height 8.
    const auto local = [&](int x, int y, int pw, int ph) {
        return Rect(x0 + x / k, top - (y + ph) / k, pw / k, ph / k);
    };

    _mesh.pixelsPerUnit = k;
    _mesh.glyphs.clear();
    _mesh.sprites.clear();
    for (const PlacedGlyph& g : placed.glyphs)
        _mesh.glyphs.push_back(
            {local(g.x, g.y, g.picture->Width(), g.picture->Height()), g.picture, g.color});
    for (const PlacedSprite& sp : placed.sprites)
        _mesh.sprites.push_back({local(sp.x, sp.y, sp.side, sp.side), sp.name, sp.quad});

    // Markup bytes draw nothing: they sit where the text before them ends.
    constexpr float kUnset = -1e30f;
    _mesh.characters.assign(_text.size(), Rect(kUnset, 0, 0, 0));
    for (const PlacedCharacter& c : placed.characters)
        if (c.source >= 0 && c.source < static_cast<int>(_text.size()))
            _mesh.characters[static_cast<size_t>(c.source)] = local(c.x, c.y, c.width, c.height);
    // In "<b>Hi</b>" the first three bytes get an empty box at the left edge of H, and the last
    // four one at the right edge of i. Filled-in boxes never become previous, so a whole tag
    // shares one position.
    std::optional<Rect> previous;
    for (size_t i = 0; i < _mesh.characters.size(); ++i) {
        Rect& c = _mesh.characters[i];
        if (c.x != kUnset) {
            previous = c;
            continue;
        }
        if (previous) {
            c = Rect(previous->xMax(), previous->y, 0, previous->height);
            continue;
        }
        // Nothing drawn before it: where the next drawn character starts, else the box's corner.
        c = Rect(x0, top - h, 0, h);
        // Bytes after i haven't been filled in yet, so any set box found here belongs to a drawn
        // character.
        for (size_t j = i + 1; j < _mesh.characters.size(); ++j)
            if (_mesh.characters[j].x != kUnset) {
                const Rect& n = _mesh.characters[j];
                c = Rect(n.xMin(), n.y, 0, n.height);
                break;
            }
    }
    // The key was stored before building, so a listener that calls CurrentMesh() gets this mesh
    // back without a second build, as long as it changes nothing in the key.
    if (_meshListener) _meshListener(_mesh);
    return _mesh;
}

const TextMesh& Text::CurrentMesh() const {
    return Mesh(_meshKey ? _meshKey->ppu : 1.0f);
}

std::optional<Rect> Text::CharacterRect(int index) const {
    const TextMesh& mesh = CurrentMesh();
    if (index < 0 || index >= static_cast<int>(mesh.characters.size())) return std::nullopt;
    return mesh.characters[static_cast<size_t>(index)];
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", _text).Field("fontSize", _fontSize);
    v.Enum("fontStyle", fontStyle,
           {{"Normal", FontStyles::Normal},
            {"Bold", FontStyles::Bold},
            {"Italic", FontStyles::Italic},
            {"BoldItalic", FontStyles::BoldItalic}});
    v.Enum("alignment", alignment,
           {{"TopLeft", TextAlignment::TopLeft},
            {"Top", TextAlignment::Top},
            {"TopRight", TextAlignment::TopRight},
            {"Left", TextAlignment::Left},
            {"Center", TextAlignment::Center},
            {"Right", TextAlignment::Right},
            {"BottomLeft", TextAlignment::BottomLeft},
            {"Bottom", TextAlignment::Bottom},
            {"BottomRight", TextAlignment::BottomRight}});
    v.Field("enableWordWrapping", enableWordWrapping).Field("enableAutoSizing", enableAutoSizing);
    v.Field("fontSizeMin", fontSizeMin).Field("fontSizeMax", fontSizeMax).Field("richText", richText);
}

REGISTER_COMPONENT(Text);
// Content made for the phone engine names its labels this way.
static const bool textMeshRegistered = (ComponentRegistry::Register<Text>("TextMeshProUGUI"), true);

}  // namespace Platform::UI
