#include "platform/ui/Text.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void Text::SetText(std::string text) {
    _text = std::move(text);
}

TextMeasureStyle Text::StyleAt(float size) const {
    TextMeasureStyle s;
    s.size = std::max(1, static_cast<int>(std::lround(size)));
    s.bold = (static_cast<int>(fontStyle) & 1) != 0;
    s.italic = (static_cast<int>(fontStyle) & 2) != 0;
    s.richText = richText;
    return s;
}

TextMeasureResult Text::MeasureCached(const std::string& text, float size, float maxWidth) const {
    TextMeasureStyle style = StyleAt(size);
    for (auto& e : _cache)
        if (e.maxWidth == maxWidth && e.style.size == style.size && e.style.bold == style.bold &&
            e.style.italic == style.italic && e.style.richText == style.richText && e.text == text)
            return e.result;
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
    float lo = std::max(1.0f, std::floor(fontSizeMin)), hi = std::max(lo, std::floor(fontSizeMax));
    auto fits = [&](float size) {
        TextMeasureResult r = MeasureCached(_text, size, enableWordWrapping ? box.width : 0);
        return r.width <= box.width + 0.5f && r.height <= box.height + 0.5f;
    };
    if (fits(hi)) return hi;
    // Whole sizes: the largest that fits, else the minimum (then it overflows).
    while (hi - lo > 1) {
        float mid = std::floor((lo + hi) / 2);
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

float Text::preferredWidth() const {
    return MeasureCached(_text, enableAutoSizing ? fontSizeMax : _fontSize, 0).width;
}

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float w = enableWordWrapping && rt ? rt->rect().width : 0;
    return MeasureCached(_text, enableAutoSizing ? renderedFontSize() : _fontSize, w > 0 ? w : 0).height;
}

Vector2 Text::GetPreferredValues(float width, float height) const {
    return GetPreferredValues(_text, width, height);
}

Vector2 Text::GetPreferredValues(const std::string& text, float width, float) const {
    TextMeasureResult r =
        MeasureCached(text, _fontSize, enableWordWrapping && width > 0 && std::isfinite(width) ? width : 0);
    return {r.width, r.height};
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
