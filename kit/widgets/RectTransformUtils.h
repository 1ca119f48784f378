#pragma once
// Anchor corners and positions of UI rectangles.
#include "platform/engine/Vector.h"
#include "platform/ui/Camera.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Brisko::Utils {

class RectTransformUtils {
public:
    using TextAnchor = Platform::UI::TextAnchor;

    // Both anchors to the corner's point; a value that is no corner changes nothing.
    static void SetAnchorCorner(Platform::UI::RectTransform* rect, TextAnchor corner);
    // The corner whose point both anchors sit on; MiddleCenter otherwise (stretched anchors too).
    static TextAnchor GetAnchorCorner(const Platform::UI::RectTransform* rect);
    // Sets the rectangle's size around its pivot, whatever its anchors.
    static void SetSize(Platform::UI::RectTransform* rect, Platform::Vector2 size);
    // The corner's anchor point; (0.5, 0.5) for MiddleCenter and anything that is no outer corner.
    static Platform::Vector2 GetAnchorMinMaxByCorner(TextAnchor corner);

    // The world point on the to rectangle's plane that shows where the from rectangle is on screen.
    static Platform::Vector3 ConvertPositionBetweenTwoRectTransform(const Platform::UI::RectTransform* from,
                                                                    const Platform::UI::Camera* fromCamera,
                                                                    const Platform::UI::RectTransform* to,
                                                                    const Platform::UI::Camera* toCamera);
    // The position clamped so the rectangle stays inside the canvas (size deltas; z kept).
    static Platform::Vector3 KeepFullyOnScreen(const Platform::UI::RectTransform* rect,
                                               const Platform::UI::RectTransform* canvas,
                                               Platform::Vector3 position);
};

}  // namespace Brisko::Utils

// The kit's UI widgets name it from their own namespace.
namespace Brisko::UI {
using Brisko::Utils::RectTransformUtils;
using Platform::UI::TextAnchor;
}  // namespace Brisko::UI
