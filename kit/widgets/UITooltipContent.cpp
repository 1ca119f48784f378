/*
 * Gives the panel's rect: the one set in its fields, otherwise the object's own transform, or null
 * if that is not a RectTransform.
 */
#include "kit/widgets/UITooltipContent.h"

#include "platform/engine/FieldVisitor.h"

namespace Brisko::UI {

void UITooltipContent::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_rTrans", _rTrans);
}

Platform::UI::RectTransform* UITooltipContent::RTrans() const {
    if (_rTrans) return _rTrans.Get();
    return dynamic_cast<Platform::UI::RectTransform*>(transform());
}

}  // namespace Brisko::UI
