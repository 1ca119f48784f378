/*
 * Turns an amount and its maximum into a fill ratio and puts it on an image, directly or through a
 * tween of length _fillDuration.
 */
#include "kit/ui/UISliderImage.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace Dask::UI {

REGISTER_COMPONENT(UISliderImage);

void UISliderImage::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_slider", _slider).Field("_fillDuration", _fillDuration);
}

void UISliderImage::Awake() {
    if (!_slider.Get()) _slider = GetComponent<Platform::UI::Image>();
}

void UISliderImage::SetValue(float currentAmount, float maxAmount, bool doVal) {
    const float ratio = currentAmount / maxAmount;
    if (doVal)
        DOValue(ratio);
    else
        SetValue(ratio);
    // For 30 of 120 this holds 0.25, the target ratio, even while the tween is still on its way
    // there.
    _prevVal = ratio;
}

void UISliderImage::SetValue(float value) {
    if (auto* img = _slider.Get()) img->SetFillAmount(value);
}

void UISliderImage::DOValue(float value) {
    if (auto* img = _slider.Get()) Platform::Tweening::DOFillAmount(img, value, _fillDuration);
}

}  // namespace Dask::UI
