/*
 * Maps between named corners and anchor points, and resizes a rectangle by moving its edge
 * offsets. GetAnchorCorner reuses GetAnchorMinMaxByCorner as its table, so the two directions
 * can't drift apart. A null rectangle gives MiddleCenter or leaves SetSize without effect.
 */
#include "kit/Util/UI/RectTransformUtils.h"

#include <array>
#include <utility>

namespace Brisko::UI {

namespace {
bool Same(Platform::Vector2 a, Platform::Vector2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    // Compares the squared distance, which needs no root: points less than about 0.00001 apart
    // count as equal.
    return dx * dx + dy * dy < 1e-10f;
}
}  // namespace

Platform::Vector2 RectTransformUtils::GetAnchorMinMaxByCorner(TextAnchor corner) {
    switch (corner) {
        case TextAnchor::UpperLeft: return {0, 1};
        case TextAnchor::UpperCenter: return {0.5f, 1};
        case TextAnchor::UpperRight: return {1, 1};
        case TextAnchor::MiddleLeft: return {0, 0.5f};
        case TextAnchor::MiddleRight: return {1, 0.5f};
        case TextAnchor::LowerLeft: return {0, 0};
        case TextAnchor::LowerCenter: return {0.5f, 0};
        case TextAnchor::LowerRight: return {1, 0};
        default: return {0.5f, 0.5f};
    }
}

TextAnchor RectTransformUtils::GetAnchorCorner(const Platform::UI::RectTransform* rect) {
    if (!rect) return TextAnchor::MiddleCenter;
    static constexpr std::array kOrder{TextAnchor::LowerCenter, TextAnchor::LowerLeft,   TextAnchor::LowerRight,
                                       TextAnchor::MiddleLeft,  TextAnchor::MiddleRight, TextAnchor::UpperCenter,
                                       TextAnchor::UpperLeft,   TextAnchor::UpperRight};
    for (TextAnchor corner : kOrder) {
        const Platform::Vector2 p = GetAnchorMinMaxByCorner(corner);
        // Both anchors must sit on the point; a stretched rectangle has them apart and falls
        // through to MiddleCenter.
        if (Same(rect->anchorMin(), p) && Same(rect->anchorMax(), p)) return corner;
    }
    return TextAnchor::MiddleCenter;
}

void RectTransformUtils::SetSize(Platform::UI::RectTransform* rect, Platform::Vector2 size) {
    if (!rect) return;
    const Platform::Vector2 current = rect->size();
    const Platform::Vector2 delta{size.x - current.x, size.y - current.y};
    const Platform::Vector2 pivot = rect->pivot();
    const Platform::Vector2 min = rect->offsetMin(), max = rect->offsetMax();
    // The growth is split by the pivot so that the pivot point stays put. Width 100 to 160 with
    // pivot.x 0.25 gives delta 60: the left edge moves by -15, the right by +45.
    rect->SetOffsetMin({min.x - delta.x * pivot.x, min.y - delta.y * pivot.y});
    rect->SetOffsetMax({max.x + delta.x * (1 - pivot.x), max.y + delta.y * (1 - pivot.y)});
}

}  // namespace Brisko::UI
