#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle and a handle that follow it.
// Pressing the slider moves the value to the pointer; dragging carries it along (the handle keeps
// its grip where it was taken).
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform::UI {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Platform::Handle<RectTransform> fillRect;
    Platform::Handle<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);

    float value() const;
    // Clamped to the bounds (and rounded for whole numbers); raises onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at the minimum, 1 at the maximum (0 when the bounds are equal).
    float normalizedValue() const;
    void SetNormalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEnable() override;
    void VisitFields(FieldVisitor& v) override;

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    int axis() const;
    bool reversed() const;
    void UpdateDrag(PointerEventData& e);

    SliderDirection _direction = SliderDirection::LeftToRight;
    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    Vector2 _grabOffset;
};

}  // namespace Platform::UI
