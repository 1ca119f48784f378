#include "kit/widgets/BgAutoResizeFollowText.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"

namespace Brisko::Utils {

REGISTER_COMPONENT(BgAutoResizeFollowText);

void BgAutoResizeFollowText::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_sprBg", _sprBg).Field("_rTransText", _rTransText).Field("_padding", _padding);
}

void BgAutoResizeFollowText::OnChangeSize(Platform::Vector2 textSize) {
    _drawSize = {_padding.x + textSize.x, _padding.y + textSize.y};
    if (auto* bg = _sprBg.Get()) {
        // Our sprite renderer draws its picture at its natural size: the drawing size is reached by
        // scaling its object.
        const Platform::Vector2 natural = bg->size();
        if (natural.x > 0 && natural.y > 0) {
            Platform::Transform* t = bg->transform();
            const Platform::Vector3 s = t->localScale();
            t->SetLocalScale({_drawSize.x / natural.x, _drawSize.y / natural.y, s.z});
        }
    }
    if (auto* text = _rTransText.Get()) text->SetAnchoredPosition({0, textSize.y * 0.5f});
}

}  // namespace Brisko::Utils
