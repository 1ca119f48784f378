/*
 * Looks up a graphic's rectangle and canvas and works out its drawn colour on each call, so the
 * answers follow changes of parent, tint or group alpha.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

RectTransform* Graphic::rectTransform() const {
    return Platform::ComponentCast<RectTransform>(transform());
}

// The nearest enabled canvas wins, starting at the graphic's own object; a disabled one is passed
// over.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

Color Graphic::EffectiveColor() const {
    Color c = _color * _tint;
    c.a *= CanvasGroup::GroupAlpha(transform());
    return c;
}

void Graphic::VisitFields(FieldVisitor& v) {
    v.Field("color", _color).Field("raycastTarget", raycastTarget);
}

}  // namespace Platform::UI
