/*
 * Measures a text when something has changed and sizes this rectangle, and optionally the text's
 * own, to fit it. Refresh caches the rectangles and forces a pass; Update compares the text, size
 * and axes with those saved by the last pass and returns early if they match. After Text is
 * pointed at another object Refresh must run again, because the cached rectangle belongs to the
 * old one.
 */
#include "kit/widgets/TextSizer.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(TextSizer);

namespace {
// A value below the minimum takes the minimum, even when the minimum is above the maximum.
float ClampMinFirst(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
}  // namespace

void TextSizer::VisitFields(Platform::FieldVisitor& v) {
    v.Field("Text", Text)
        .Field("ResizeTextObject", ResizeTextObject)
        .Field("Padding", Padding)
        .Field("MaxSize", MaxSize)
        .Field("MinSize", MinSize)
        .Enum("ControlAxes", ControlAxes,
              {{"None", Mode::None},
               {"Horizontal", Mode::Horizontal},
               {"Vertical", Mode::Vertical},
               {"Both", Mode::Both}});
    if (v.IsReading()) _forceRefresh = true;  // settings edited
}

void TextSizer::Awake() {
    Refresh();
}

void TextSizer::Refresh() {
    _forceRefresh = true;
    Platform::UI::Text* text = Text.Get();
    _isTextNull = text == nullptr;
    _textRectTransform = text ? text->rectTransform() : nullptr;
    // Null when the transform is not a RectTransform; Update then does nothing.
    _selfRectTransform = dynamic_cast<Platform::UI::RectTransform*>(transform());
}

Platform::Vector2 TextSizer::SelfSize() const {
    return _selfRectTransform ? _selfRectTransform->rect().size() : Platform::Vector2{0, 0};
}

float TextSizer::MinX() const {
    // On an axis that is not controlled, minimum and maximum are both the current size less
    // padding, so the text is measured against the room it has: a width of 300 with Padding.x 20
    // gives 280.
    return Controls(Mode::Horizontal) ? MinSize.x : SelfSize().x - Padding.x;
}
float TextSizer::MinY() const {
    return Controls(Mode::Vertical) ? MinSize.y : SelfSize().y - Padding.y;
}
float TextSizer::MaxX() const {
    return Controls(Mode::Horizontal) ? MaxSize.x : SelfSize().x - Padding.x;
}
float TextSizer::MaxY() const {
    return Controls(Mode::Vertical) ? MaxSize.y : SelfSize().y - Padding.y;
}

void TextSizer::Update() {
    // The text may have been destroyed since the last Refresh: its handle then reads empty.
    Platform::UI::Text* text = _isTextNull ? nullptr : Text.Get();
    if (!text || !_selfRectTransform || !_textRectTransform) return;
    const Platform::Vector2 size = SelfSize();
    // Padding, MinSize and MaxSize are not compared, so code that changes them has to call Refresh
    // to see an effect.
    if (text->text() == _lastText && (size - _lastSize).sqrMagnitude() < 1e-10f && !_forceRefresh &&
        ControlAxes == _lastControlAxes)
        return;

    ++_measureCount;
    const Platform::Vector2 preferred = text->GetPreferredValues(text->text(), MaxX(), MaxY());
    using Axis = Platform::UI::RectTransform::Axis;
    if (Controls(Mode::Horizontal)) {
        // Padding is added after the clamp, so the bounds apply to the text alone: a preferred
        // width of 1200 with MaxSize.x 1000 and Padding.x 20 gives 1020.
        const float w = ClampMinFirst(preferred.x, MinX(), MaxX()) + Padding.x;
        _selfRectTransform->SetSizeWithCurrentAnchors(Axis::Horizontal, w);
        if (ResizeTextObject) _textRectTransform->SetSizeWithCurrentAnchors(Axis::Horizontal, w);
    }
    if (Controls(Mode::Vertical)) {
        const float h = ClampMinFirst(preferred.y, MinY(), MaxY()) + Padding.y;
        _selfRectTransform->SetSizeWithCurrentAnchors(Axis::Vertical, h);
        if (ResizeTextObject) _textRectTransform->SetSizeWithCurrentAnchors(Axis::Vertical, h);
    }
    _lastText = text->text();
    // Read back after resizing, so this pass's own change does not count as a new one next frame.
    _lastSize = SelfSize();
    _lastControlAxes = ControlAxes;
    _forceRefresh = false;
    // Comes after the flag is cleared, so a listener that calls Refresh gets another pass on the
    // next Update.
    OnChangeSizeEvent.Invoke(_textRectTransform->rect().size());
}

}  // namespace Brisko::Utils
