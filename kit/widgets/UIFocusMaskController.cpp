/*
 * Places a mask at a screen point and animates its scale, with one tween held at a time in
 * _tweener. Show and Hide both kill the running tween before they start their own, and completion
 * resets the pointer, which is what IsTweening reads. Disabling or destroying the component kills
 * the tween as well.
 */
#include "kit/widgets/UIFocusMaskController.h"

#include "kit/effects/EffectSupport.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(UIFocusMaskController);

void UIFocusMaskController::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_rTrans", _rTrans).Field("_shapes", _shapes).Field("_uiCamera", _uiCamera);
}

void UIFocusMaskController::OnDisable() {
    KillTween(_tweener);
}
void UIFocusMaskController::OnDestroy() {
    KillTween(_tweener);
}

void UIFocusMaskController::Show(Platform::Vector2 screenPoint, Platform::Vector3 targetScale, float duration,
                                 float delay, Shape shape) {
    KillTween(_tweener);
    Platform::UI::RectTransform* mask = _rTrans.Get();
    if (!mask) return;
    const Platform::Camera* cam = _uiCamera.Get() ? _uiCamera.Get() : Platform::Camera::main();
    const Platform::Vector3 world = cam ? cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0})
                                        : Platform::Vector3{screenPoint.x, screenPoint.y, 0};
    mask->SetPosition(world);
    const int k = static_cast<int>(shape);
    // A shape without an entry in _shapes is skipped, and the mask still opens with whichever
    // shape was set before.
    if (k >= 0 && k < static_cast<int>(_shapes.size()))
        if (auto* t = _shapes[k].Get()) t->Show();
    mask->gameObject()->SetActive(true);
    // The tween starts from the mask's present scale, since Show does not reset it. Position and
    // activation have already taken effect, so the delay holds back only the scaling.
    _tweener = Platform::Tweening::DOScale(mask, targetScale, duration);
    if (!_tweener) return;
    _tweener->SetDelay(delay);
    BindToOwner(*_tweener, this);
    _tweener->OnComplete([this] { _tweener.reset(); });
}

void UIFocusMaskController::Hide(float duration) {
    KillTween(_tweener);
    Platform::UI::RectTransform* mask = _rTrans.Get();
    if (!mask) return;
    _tweener = Platform::Tweening::DOScale(mask, Platform::Vector3{200, 200, 0}, duration);
    if (!_tweener) return;
    BindToOwner(*_tweener, this);
    _tweener->OnComplete([this] {
        _tweener.reset();
        // Deactivated on completion and not in Hide itself, so the mask stays visible while it
        // grows. The handle is read again because the mask may be gone by then.
        if (auto* m = _rTrans.Get()) m->gameObject()->SetActive(false);
    });
}

}  // namespace Brisko::Utils
