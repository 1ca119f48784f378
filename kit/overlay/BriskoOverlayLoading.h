#pragma once
// The full-screen loading overlay: fades in and out, shows a random background, a fill bar and a
// percentage text. The alpha, the bar's fill and the text are kept here as values (tests read them)
// and handed each change to the overlay's canvas group, bar image and label when the scene sets
// them; SetPercent targets are recorded in order.
#include <string>
#include <vector>

#include "kit/overlay/BriskoOverlayLoadingBackground.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Brisko::Utils {

class BriskoOverlayLoading : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;
    void OnDisable() override;

    void Show(bool instant, BriskoOverlayLoadingBackground* bg = nullptr);
    // Not instant: fades out once the bar's running tween has ended.
    void Hide(bool instant);
    // Tweens the bar and the text from the previous target to percent over 0.5 s.
    void SetPercent(int percent);
    // ceil(value x 100), taken in single precision.
    void SetPercent(float value);
    BriskoOverlayLoadingBackground* RandomBackground() const;
    void EnableSlider(bool value);

    bool IsShowing() const { return _isShowing; }
    float Alpha() const { return _alpha; }
    float Fill() const { return _fill; }
    const std::string& PercentText() const { return _percentText; }
    BriskoOverlayLoadingBackground* CurrentBackground() const { return _curBackground.Get(); }
    // Every SetPercent target since the overlay was created, in call order.
    const std::vector<int>& PercentHistory() const { return _percentHistory; }
    bool IsFading() const { return _fade.active; }

private:
    struct PercentTween {
        float from = 0, to = 0, elapsed = 0;
    };
    struct Fade {
        bool active = false;
        float from = 0, to = 0, elapsed = 0;
    };
    void RestoreBackground();
    void ShowValue(float value);
    // Hands alpha, fill and text to the canvas group, the bar and the label.
    void Apply();

    Platform::Handle<Platform::UI::CanvasGroup> _canvasGroup;
    Platform::Handle<Platform::Transform> _bgContainer;
    Platform::Handle<Platform::GameObject> _sliderLoad;
    Platform::Handle<Platform::UI::Text> _txtPercent;
    float _tweenDuration = 0.2f;
    Platform::Handle<BriskoOverlayLoadingBackground> _defaultBackgorund;
    Platform::Handle<BriskoOverlayLoadingBackground> _curBackground;
    std::vector<Platform::Handle<BriskoOverlayLoadingBackground>> _lstRandomizedBackgrounds;
    bool _isShowing = false;
    int _prevPrecent = 0;

    float _alpha = 0;
    float _fill = 0;
    std::string _percentText = "0%";
    Fade _fade;
    std::vector<PercentTween> _percentTweens;  // a later call does not stop a running one
    std::vector<int> _percentHistory;
};

}  // namespace Brisko::Utils
