#pragma once
// Size, corner, anchor and reset helpers for UI rectangles. Sizes change around the pivot: the
// pivot's point stays where it is and the rectangle grows or shrinks on its sides.
#include "platform/engine/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Platform {
class GameObject;
class Transform;
}  // namespace Platform

class RectTransformExtensions {
public:
    using RectTransform = Platform::UI::RectTransform;

    static Platform::Vector2 GetSize(const RectTransform* rt);
    static float GetWidth(const RectTransform* rt);
    static float GetHeight(const RectTransform* rt);
    static void SetSize(RectTransform* rt, Platform::Vector2 newSize);
    static void SetWidth(RectTransform* rt, float width);
    static void SetHeight(RectTransform* rt, float height);

    // None for a missing or destroyed object, or one whose transform is a plain transform.
    static RectTransform* AsRectTransform(const Platform::GameObject* go);
    static RectTransform* AsRectTransform(Platform::Transform* transform);

    static void SetDefaultScale(RectTransform* rt);
    static void SetPivotAndAnchors(RectTransform* rt, Platform::Vector2 point);
    static void SetPositionOfPivot(RectTransform* rt, Platform::Vector2 position);
    static void SetLeftBottomPosition(RectTransform* rt, Platform::Vector2 position);
    static void SetLeftTopPosition(RectTransform* rt, Platform::Vector2 position);
    static void SetRightBottomPosition(RectTransform* rt, Platform::Vector2 position);
    static void SetRightTopPosition(RectTransform* rt, Platform::Vector2 position);
    static void Copy(RectTransform* target, const RectTransform* from);
    static void FullScreen(RectTransform* rt, bool resetScaleToOne);
    static void Center(RectTransform* rt, bool resetScaleToOne);
    static void ResetAnchoredPosition3D(RectTransform* rt);
    static void ResetLocalPosition(RectTransform* rt);
    static void ResetLocalScaleToOne(RectTransform* rt);
    static void AnchorMinToZero(RectTransform* rt);
    static void AnchorMinToCenter(RectTransform* rt);
    static void AnchorMaxToOne(RectTransform* rt);
    static void AnchorMaxToCenter(RectTransform* rt);
    static void CenterPivot(RectTransform* rt);
    static void SizeDeltaToZero(RectTransform* rt);
};
