#pragma once
// A progress bar: an image whose fill amount shows a ratio, set at once or tweened.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"

namespace Dask::UI {

class UISliderImage : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;

    // ratio = currentAmount / maxAmount (callers pass a positive maximum); remembered as the last value.
    void SetValue(float currentAmount, float maxAmount, bool doVal);
    void SetValue(float value);
    void DOValue(float value);

    float PrevValue() const { return _prevVal; }
    Platform::UI::Image* Slider() const { return _slider.Get(); }

private:
    Platform::Handle<Platform::UI::Image> _slider;
    float _fillDuration = 0.5f;
    float _prevVal = 0;
};

}  // namespace Dask::UI
