/*
 * Keeps handles to three effect components and gives them out as plain pointers. The handles are
 * filled by visiting the fields or by calling SetParts from code.
 */
#pragma once
// The always-present hub of the global UI effects: HUD slides, reward flights and fly-ups.
#include "kit/utils/ManualSingletonMono.h"
#include "kit/widgets/UIGlobalAnimation.h"
#include "kit/widgets/UIGlobalDoJump.h"
#include "kit/widgets/UIGlobalFlyup.h"
#include "platform/engine/Handle.h"

namespace Brisko::UI {

class UIGlobal : public Dask::Utils::ManualSingletonMono<UIGlobal> {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    // Resolved at each call and null when no part is set, so callers should check the result and
    // not store it.
    UIGlobalAnimation* AnimComp() const { return _animComp.Get(); }
    UIGlobalDoJump* JumpComp() const { return _jumpComp.Get(); }
    UIGlobalFlyup* FlyupComp() const { return _flyupComp.Get(); }
    // Replaces all three handles, so a part that is to stay must be passed again.
    void SetParts(UIGlobalAnimation* anim, UIGlobalDoJump* jump, UIGlobalFlyup* flyup) {
        _animComp = anim;
        _jumpComp = jump;
        _flyupComp = flyup;
    }

private:
    Platform::Handle<UIGlobalAnimation> _animComp;
    Platform::Handle<UIGlobalDoJump> _jumpComp;
    Platform::Handle<UIGlobalFlyup> _flyupComp;
};

}  // namespace Brisko::UI
