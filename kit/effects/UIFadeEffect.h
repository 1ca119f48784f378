#pragma once
// Fades a group of colour targets (images, texts) from opaque to clear, then optionally back to
// opaque. The colour of each target is kept; only its alpha moves.
#include <vector>

#include "kit/effects/EffectSupport.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/TweenManager.h"

namespace Brisko::Utils {

class UIFadeEffect : public Platform::MonoBehaviour {
public:
    EffectEvent OnFinishFadeEffect;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

    // Starts the fade (a fade still running is killed first).
    void Show();
    // Every target's alpha back to 1.
    void Reset();
    bool ResetOnComplete() const { return _resetOnComplete; }

    void AddTarget(ColorTarget target) { _targets.push_back(std::move(target)); }
    void ClearTargets() { _targets.clear(); }
    bool IsFading() const { return _tweener && _tweener->IsActive() && !_tweener->IsComplete(); }

    void SetFadeDuration(float seconds) { _fadeDuration = seconds; }
    void SetResetOnComplete(bool reset) { _resetOnComplete = reset; }

private:
    void ApplyAlpha(float alpha);

    bool _resetOnComplete = true;
    std::vector<ColorTarget> _targets;
    Platform::Tweening::TweenerPtr<float> _tweener;
    float _fadeDuration = 0.8f;
    float _smoothRatio = 100;
    float _value = 0;
};

}  // namespace Brisko::Utils
