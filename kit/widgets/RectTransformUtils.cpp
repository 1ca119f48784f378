/*
 * Maps the nine corner values to normalized anchor points and back, and computes or applies
 * positions and sizes of UI rectangles. The corner's number is the shared key:
 * GetAnchorMinMaxByCorner turns it into a point, SetAnchorCorner writes that point to both
 * anchors, and GetAnchorCorner searches the same points for a match. The functions keep no state,
 * and those that take rectangles return early when one is null.
 */
#include "kit/widgets/RectTransformUtils.h"

#include "platform/ui/RectTransformUtility.h"

namespace Brisko::Utils {

namespace {
using Platform::Vector2;
using TextAnchor = Platform::UI::TextAnchor;

bool IsOuterCorner(TextAnchor c) {
    const int v = static_cast<int>(c);
    return v >= 0 && v <= 8 && c != TextAnchor::MiddleCenter;
}

bool Same(Vector2 a, Vector2 b) {
    // The squared distance is compared, so points less than 0.00001 apart count as equal and
    // rounding in stored anchors does not spoil a match.
    return (a - b).sqrMagnitude() < 1e-10f;
}

// The bounds may be crossed here, which std::clamp does not allow: a value below min takes min,
// even when min is above max.
float ClampMinFirst(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
}  // namespace

Vector2 RectTransformUtils::GetAnchorMinMaxByCorner(TextAnchor corner) {
    if (!IsOuterCorner(corner)) return {0.5f, 0.5f};
    const int v = static_cast<int>(corner);
    // The remainder picks the column and the quotient the row, with row 0 at the top, hence the
    // subtraction for y. Value 5 is column 2, row 1 and gives (1, 0.5); value 6 gives (0, 0).
    const float x = (v % 3) * 0.5f;
    const float y = 1.0f - (v / 3) * 0.5f;
    return {x, y};
}

void RectTransformUtils::SetAnchorCorner(Platform::UI::RectTransform* rect, TextAnchor corner) {
    const int v = static_cast<int>(corner);
    // MiddleCenter passes this range check and centres the anchors; values outside 0 to 8 must
    // stop here, or the point lookup would centre them too.
    if (!rect || v < 0 || v > 8) return;
    const Vector2 p = GetAnchorMinMaxByCorner(corner);
    rect->SetAnchors(p, p);
}

TextAnchor RectTransformUtils::GetAnchorCorner(const Platform::UI::RectTransform* rect) {
    if (!rect) return TextAnchor::MiddleCenter;
    static constexpr TextAnchor kOrder[] = {
        TextAnchor::LowerCenter, TextAnchor::LowerLeft,   TextAnchor::LowerRight, TextAnchor::MiddleLeft,
        TextAnchor::MiddleRight, TextAnchor::UpperCenter, TextAnchor::UpperLeft,  TextAnchor::UpperRight};
    // The eight points are at least 0.5 apart, so at most one can match and the order of the list
    // does not affect the result.
    for (TextAnchor c : kOrder) {
        const Vector2 p = GetAnchorMinMaxByCorner(c);
        if (Same(rect->anchorMin(), p) && Same(rect->anchorMax(), p)) return c;
    }
    return TextAnchor::MiddleCenter;
}

Platform::Vector3 RectTransformUtils::ConvertPositionBetweenTwoRectTransform(
    const Platform::UI::RectTransform* from, const Platform::UI::Camera* fromCamera,
    const Platform::UI::RectTransform* to, const Platform::UI::Camera* toCamera) {
    if (!from || !to) return {};
    using Platform::UI::RectTransformUtility;
    const Vector2 screen = RectTransformUtility::WorldToScreenPoint(fromCamera, from->position());
    Platform::Vector3 world = to->position();
    RectTransformUtility::ScreenPointToWorldPointInRectangle(to, screen, toCamera, world);
    return world;
}

Platform::Vector3 RectTransformUtils::KeepFullyOnScreen(const Platform::UI::RectTransform* rect,
                                                        const Platform::UI::RectTransform* canvas,
                                                        Platform::Vector3 position) {
    if (!rect || !canvas) return position;
    // The limits are symmetric, so the position is taken from the canvas centre to the rectangle's
    // middle. A 200 wide rectangle on a 1000 wide canvas has dx 800 and x stays within -400 to
    // 400.
    const float dx = canvas->sizeDelta().x - rect->sizeDelta().x;
    const float dy = canvas->sizeDelta().y - rect->sizeDelta().y;
    position.x = ClampMinFirst(position.x, -dx / 2, dx / 2);
    position.y = ClampMinFirst(position.y, -dy / 2, dy / 2);
    return position;
}

void RectTransformUtils::SetSize(Platform::UI::RectTransform* rect, Platform::Vector2 size) {
    if (!rect) return;
    const Platform::Vector2 current = rect->size();
    const Platform::Vector2 delta{size.x - current.x, size.y - current.y};
    const Platform::Vector2 pivot = rect->pivot();
    // Both offsets are read before either is written, so the second write does not build on the
    // first. The growth is split by the pivot: from 100 to 160 wide with pivot x 0.25, the left
    // edge moves by -15 and the right by +45.
    const Platform::Vector2 min = rect->offsetMin(), max = rect->offsetMax();
    rect->SetOffsetMin({min.x - delta.x * pivot.x, min.y - delta.y * pivot.y});
    rect->SetOffsetMax({max.x + delta.x * (1 - pivot.x), max.y + delta.y * (1 - pivot.y)});
}

}  // namespace Brisko::Utils
