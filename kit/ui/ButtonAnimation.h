#pragma once
// Small stand-alone button effects: ButtonAnimation shrinks a standard button while it is held;
// UIPunchScaleEffect makes an element pulse for as long as it is enabled.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventHandlers.h"

namespace Dask::UI {

class ButtonAnimation : public Platform::MonoBehaviour,
                        public Platform::UI::IPointerDownHandler,
                        public Platform::UI::IPointerUpHandler {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnPointerDown(Platform::UI::PointerEventData&) override { PlayScaleIn(); }
    void OnPointerUp(Platform::UI::PointerEventData&) override { PlayScaleOut(); }
    void PlayScaleIn();
    void PlayScaleOut();
    bool Interactable() const;

private:
    bool _depensOnInteactability = true;
    float _animationDurationIn = 0.05f;
    float _animationDurationOut = 0.15f;
    float _toScaleIn = 0.9f;
    float _amplitude = 1;
};

class UIPunchScaleEffect : public Platform::MonoBehaviour {
public:
    Platform::Vector3 originScale{1, 1, 1};
    Platform::Vector3 punch{0.1f, 0.1f, 1};
    float time = 0.5f;

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Tweening::TweenPtr _tween;
};

}  // namespace Dask::UI
