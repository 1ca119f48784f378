/*
 * Runs two endless tweens on the object's own transform, a turn about Y and a bob along Y, from
 * enabling until disabling. Enabling first kills the earlier pair, so repeated calls do not stack
 * tweens.
 */
#include "game/hud/ArrowCtr.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenShortcuts.h"

namespace Game::UI {

REGISTER_COMPONENT(ArrowCtr);

using Platform::Tweening::Ease;
using Platform::Tweening::LoopType;

void ArrowCtr::OnEnable() {
    OnDisable();
    // Both tweens build on the pose held at this moment, so a pose left over from mid-bob would
    // shift the whole new run.
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalRotation(Platform::Quaternion::identity());
    // A quarter turn every half second, added up: a continuous spin.
    _spin = Platform::Tweening::DOLocalRotate(transform(), {0, 90, 0}, 0.5f);
    _spin->SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    _bob = Platform::Tweening::DOLocalMoveY(transform(), 2.f, 0.5f);
    _bob->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
}

void ArrowCtr::OnDisable() {
    if (_spin) _spin->Kill();
    if (_bob) _bob->Kill();
    _spin.reset();
    _bob.reset();
}

}  // namespace Game::UI
