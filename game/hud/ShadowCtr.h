#pragma once
// The blob shadow under a character; guests shrink it away while they sit in a bath, bed or seat.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector.h"
#include "platform/tween/Tween.h"

namespace Game::UI {

class ShadowCtr : public Platform::MonoBehaviour {
public:
    void Start() override { Setup(); }
    void OnDestroy() override;
    void Setup();
    void Show(float seconds);
    void Hide(float seconds);
    Platform::Vector3 RememberedScale() const { return _scale; }

private:
    void ScaleTo(Platform::Vector3 scale, float seconds);
    Platform::Vector3 _scale{1, 1, 1};
    Platform::Tweening::TweenPtr _tween;
};

}  // namespace Game::UI
