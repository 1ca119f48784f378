/*
 * Shrinks the shadow to nothing and grows it back by tweening its scale, one tween at a time.
 */
#include "game/hud/ShadowCtr.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI {

REGISTER_COMPONENT(ShadowCtr);

void ShadowCtr::Setup() {
    // Just above the floor, so the ground never draws over it.
    transform()->SetLocalPosition({0, 0.12f, 0});
    // Setup must run at full size: after a finished Hide it would remember zero, and Show would
    // bring nothing back.
    _scale = transform()->localScale();
}

void ShadowCtr::ScaleTo(Platform::Vector3 scale, float seconds) {
    if (_tween) _tween->Kill();
    _tween = Platform::Tweening::DOScale(transform(), scale, seconds);
}

void ShadowCtr::Show(float seconds) {
    ScaleTo(_scale, seconds);
}

void ShadowCtr::Hide(float seconds) {
    ScaleTo({0, 0, 0}, seconds);
}

void ShadowCtr::OnDestroy() {
    if (_tween) _tween->Kill();
    _tween.reset();
}

}  // namespace Game::UI
