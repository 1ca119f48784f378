#pragma once
// Sizes a sprite background around a text of a given size (a listener of the text sizer's size
// event) and lifts the text to sit on the background's base.
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::Utils {

class BgAutoResizeFollowText : public Platform::MonoBehaviour {
public:
    void VisitFields(Platform::FieldVisitor& v) override;

    void OnChangeSize(Platform::Vector2 textSize);

    void Setup(Platform::SpriteRenderer* background, Platform::UI::RectTransform* text,
               Platform::Vector2 padding) {
        _sprBg = background;
        _rTransText = text;
        _padding = padding;
    }
    // The drawing size last given to the background.
    Platform::Vector2 DrawSize() const { return _drawSize; }

private:
    Platform::Handle<Platform::SpriteRenderer> _sprBg;
    Platform::Handle<Platform::UI::RectTransform> _rTransText;
    Platform::Vector2 _padding{0.2f, 0};
    Platform::Vector2 _drawSize{0, 0};
};

}  // namespace Brisko::Utils
