#pragma once
// A marker arrow that spins and bobs for as long as it is shown.
#include "platform/engine/MonoBehaviour.h"
#include "platform/tween/Tween.h"

namespace Game::UI {

class ArrowCtr : public Platform::MonoBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    Platform::Tweening::TweenPtr _spin;
    Platform::Tweening::TweenPtr _bob;
};

}  // namespace Game::UI
