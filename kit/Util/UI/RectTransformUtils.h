#pragma once
// Rectangle helpers the kit's widgets share: anchor corners and a size change that keeps the pivot.
#include "platform/engine/Vector.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::UI {

using Platform::UI::TextAnchor;

class RectTransformUtils {
public:
    // The corner whose anchor point equals both anchors; MiddleCenter otherwise (also stretched).
    static TextAnchor GetAnchorCorner(const Platform::UI::RectTransform* rect);
    // The corner's anchor point (0, 0.5 or 1 per axis).
    static Platform::Vector2 GetAnchorMinMaxByCorner(TextAnchor corner);
    // Resizes the rectangle around its pivot.
    static void SetSize(Platform::UI::RectTransform* rect, Platform::Vector2 size);
};

}  // namespace Brisko::UI
