/*
 * Plays the landing punch on the target's transform and always brings it back to _originalScale.
 * ResetScale is the common way back: it runs on enable, on disable, before a new punch and when a
 * punch completes, so an interrupted one leaves no odd size behind.
 */
#include "kit/widgets/UIGlobalDoJumpTarget.h"

#include "kit/effects/EffectSupport.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/tween/TweenShortcuts.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobalDoJumpTarget);

void UIGlobalDoJumpTarget::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_transTarget", _transTarget).Field("_originalScale", _originalScale);
    v.Field("_punchPower", _punchPower).Field("_dur", _dur);
}

void UIGlobalDoJumpTarget::ResetScale() {
    if (Platform::Transform* t = Target()) t->SetLocalScale({_originalScale, _originalScale, 1});
}

void UIGlobalDoJumpTarget::OnEnable() {
    ResetScale();
}

void UIGlobalDoJumpTarget::OnDisable() {
    Utils::KillTween(_tweener);
    ResetScale();
}

void UIGlobalDoJumpTarget::Play() {
    Utils::KillTween(_tweener);
    // A punch swings around the scale it starts from. Without this reset, icons landing in quick
    // succession would each build on a half-finished swing and the element would drift in size.
    ResetScale();
    Platform::Transform* t = Target();
    if (!t) return;
    _tweener = Platform::Tweening::DOPunchScale(t, {_punchPower, _punchPower, 1}, _dur, 10, 1);
    Platform::Handle<UIGlobalDoJumpTarget> self(this);
    _tweener->OnComplete([self] {
        if (self) self->ResetScale();
    });
    Utils::BindToOwner(*_tweener, this);
}

}  // namespace Brisko::UI
