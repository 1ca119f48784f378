/*
 * Registers the component and exposes its three effect handles as named fields.
 */
#include "kit/widgets/UIGlobal.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

REGISTER_COMPONENT(UIGlobal);

void UIGlobal::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_animComp", _animComp).Field("_jumpComp", _jumpComp).Field("_flyupComp", _flyupComp);
}

}  // namespace Brisko::UI
