/*
 * Ties a number in a range to the anchors of a fill and a handle, and turns pointer positions back
 * into that number. Pointer input becomes a track position of 0..1 in UpdateDrag and is then
 * scaled to the range; Set clamps a value, stores it, redraws and notifies. Pressed, hovered and
 * disabled looks come from Selectable, so the overrides of its methods call the base first.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform::UI {

namespace {
float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
}  // namespace

int Slider::axis() const {
    return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
}
bool Slider::reversed() const {
    return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
    // NaN would slip through the comparisons below, and as it never equals itself, Set would see a
    // change on each call.
    if (std::isnan(v)) v = _minValue;
    // Sorting the limits lets a range run backwards, with the minimum above the maximum.
    float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = v < lo ? lo : (v > hi ? hi : v);
    if (_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    return _wholeNumbers ? std::round(_value) : _value;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    // An unchanged value neither redraws nor notifies, which also ends the loop when a listener
    // sets the same value again.
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A backward range works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (std::fabs(_maxValue - _minValue) < 1e-6f) return 0;
    return Clamp01((value() - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(_minValue + (_maxValue - _minValue) * Clamp01(v));
}

void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetMinValue(float v) {
    _minValue = v;
    Set(_value, true);
    // Needed even when Set changes nothing: with value 5 in 0..10, raising the minimum to 2 keeps
    // the 5 but moves its place from 0.5 to 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _maxValue = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
    UpdateVisuals();
}

// Anchors are fractions of the parent, so the parts follow the track when it is resized. At 0.3 a
// reversed slider fills 0.7..1 and puts the handle at 0.7. Only the slider's axis is changed.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        auto* image = fill->gameObject()->GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            // A filled image shows the value by its fill; its rectangle covers the whole track.
            image->SetFillAmount(n);
            mn[a] = 0;
            mx[a] = 1;
        } else if (reversed()) {
            mn[a] = 1 - n;
            mx[a] = 1;
        } else {
            mn[a] = 0;
            mx[a] = n;
        }
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
        mn[a] = mx[a] = reversed() ? 1 - n : n;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Loading stores the value unchecked, so it is brought into range here, without notifying
    // listeners.
    _value = ClampValue(_value);
    UpdateVisuals();
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // The value follows the pointer from its first move.
    e.useDragThreshold = false;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    // Cleared on each press, or the grip of an earlier drag would shift a press on the bare track.
    _grabOffset = {};
    RectTransform* handle = handleRect.Get();
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, e.position, e.pressEventCamera())) {
        // Taken by the handle: keep the grip, so the value does not jump to the pointer.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, e.pressEventCamera(),
                                                                     local))
            _grabOffset = local - handle->rect().center();
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each move, so a slider switched off during a drag stops following the pointer.
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::UpdateDrag(PointerEventData& e) {
    // The track is the handle's parent (or the fill's): that is the rectangle the anchors span.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.Get()) track = h->parentRect();
    if (!track)
        if (RectTransform* f = fillRect.Get()) track = f->parentRect();
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = track->rect();
    const int a = axis();
    float size = a == 0 ? r.width : r.height;
    // A track without length has no position to read and would divide by zero.
    if (size <= 0) return;
    float from = a == 0 ? r.x : r.y;
    // With a track from -100, 200 wide, a pointer at 50 and no grip offset give 150 / 200 = 0.75,
    // or 0.25 when reversed. Beyond the ends the result stays at 0 or 1.
    float n = Clamp01((local[a] - _grabOffset[a] - from) / size);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("fillRect", fillRect).Field("handleRect", handleRect);
    v.Enum("direction", _direction,
           {{"LeftToRight", SliderDirection::LeftToRight},
            {"RightToLeft", SliderDirection::RightToLeft},
            {"BottomToTop", SliderDirection::BottomToTop},
            {"TopToBottom", SliderDirection::TopToBottom}});
    v.Field("minValue", _minValue).Field("maxValue", _maxValue).Field("wholeNumbers", _wholeNumbers);
    v.Field("value", _value);
}

REGISTER_COMPONENT(Slider);

}  // namespace Platform::UI
