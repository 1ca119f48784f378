/*
 * Reads and changes the layout of UI rectangles through their engine setters. A null rectangle is
 * accepted throughout: setters do nothing and getters return a default value. SetWidth and
 * SetHeight go through SetSize, and the four corner setters through PlaceCorner, so the pivot
 * arithmetic lives in those two places. The remaining setters write anchors, pivot, scale, size
 * delta or position directly.
 */
#include "kit/utils/RectTransformExtensions.h"

#include "platform/engine/GameObject.h"

using Platform::Vector2;
using Platform::Vector3;

namespace {
// A corner position: the pivot's local position for a corner at pos, given which sides it touches.
void PlaceCorner(Platform::UI::RectTransform* rt, Vector2 pos, bool right, bool top) {
    if (!rt) return;
    const Vector2 size = rt->rect().size();
    const Vector2 pivot = rt->pivot();
    // Moves from the corner to the pivot by the pivot's share of the size. For a 100 x 40
    // rectangle with a centred pivot, a right top corner at (200, 100) puts the pivot at (150,
    // 80), and a left bottom corner there puts it at (250, 120). The size comes from the rect
    // itself, so local scale is not counted.
    const float x = right ? pos.x - (1.0f - pivot.x) * size.x : pos.x + pivot.x * size.x;
    const float y = top ? pos.y - (1.0f - pivot.y) * size.y : pos.y + pivot.y * size.y;
    rt->SetLocalPosition({x, y, rt->localPosition().z});
}
}  // namespace

Vector2 RectTransformExtensions::GetSize(const RectTransform* rt) {
    return rt ? rt->rect().size() : Vector2{};
}
float RectTransformExtensions::GetWidth(const RectTransform* rt) {
    return GetSize(rt).x;
}
float RectTransformExtensions::GetHeight(const RectTransform* rt) {
    return GetSize(rt).y;
}

void RectTransformExtensions::SetSize(RectTransform* rt, Vector2 newSize) {
    if (!rt) return;
    // Works on the size difference rather than on the size delta, so the result does not depend on
    // whether the anchors are stretched.
    const Vector2 delta = newSize - rt->rect().size();
    const Vector2 pivot = rt->pivot();
    // The growth is split by the pivot: going from width 100 to 160 with pivot x at 0.25 moves the
    // left edge by -15 and the right edge by 45. Both offsets are worked out before either is
    // written, because the first write already changes the rectangle.
    const Vector2 offsetMin = rt->offsetMin() - Vector2{delta.x * pivot.x, delta.y * pivot.y};
    const Vector2 offsetMax =
        rt->offsetMax() + Vector2{delta.x * (1.0f - pivot.x), delta.y * (1.0f - pivot.y)};
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
}

void RectTransformExtensions::SetWidth(RectTransform* rt, float width) {
    // Passing the current height makes the vertical difference zero, so only the width changes.
    if (rt) SetSize(rt, {width, GetHeight(rt)});
}
void RectTransformExtensions::SetHeight(RectTransform* rt, float height) {
    if (rt) SetSize(rt, {GetWidth(rt), height});
}

Platform::UI::RectTransform* RectTransformExtensions::AsRectTransform(const Platform::GameObject* go) {
    // An object already being destroyed counts as missing, and its transform is not handed out.
    if (!go || go->IsDestroying()) return nullptr;
    return AsRectTransform(go->transform());
}
Platform::UI::RectTransform* RectTransformExtensions::AsRectTransform(Platform::Transform* transform) {
    // The cast gives null both for a null transform and for one that is not a UI rectangle.
    return dynamic_cast<RectTransform*>(transform);
}

void RectTransformExtensions::SetDefaultScale(RectTransform* rt) {
    if (rt) rt->SetLocalScale({0, 0, 0});
}
void RectTransformExtensions::SetPivotAndAnchors(RectTransform* rt, Vector2 point) {
    if (!rt) return;
    rt->SetPivot(point);
    // Both anchors land on the same point, so the rectangle no longer stretches with its parent.
    rt->SetAnchors(point, point);
}
void RectTransformExtensions::SetPositionOfPivot(RectTransform* rt, Vector2 position) {
    if (rt) rt->SetLocalPosition({position.x, position.y, rt->localPosition().z});
}
void RectTransformExtensions::SetLeftBottomPosition(RectTransform* rt, Vector2 p) {
    PlaceCorner(rt, p, false, false);
}
void RectTransformExtensions::SetLeftTopPosition(RectTransform* rt, Vector2 p) {
    PlaceCorner(rt, p, false, true);
}
void RectTransformExtensions::SetRightBottomPosition(RectTransform* rt, Vector2 p) {
    PlaceCorner(rt, p, true, false);
}
void RectTransformExtensions::SetRightTopPosition(RectTransform* rt, Vector2 p) {
    PlaceCorner(rt, p, true, true);
}

void RectTransformExtensions::Copy(RectTransform* target, const RectTransform* from) {
    if (!target || !from) return;
    // Size delta and anchored position are measured against anchors and pivot, so those are set
    // first. Rotation and parent are not copied; with stretched anchors, the same values under a
    // parent of another size give another size.
    target->SetLocalScale(from->localScale());
    target->SetAnchors(from->anchorMin(), from->anchorMax());
    target->SetPivot(from->pivot());
    target->SetSizeDelta(from->sizeDelta());
    target->SetAnchoredPosition3D(from->anchoredPosition3D());
}

void RectTransformExtensions::FullScreen(RectTransform* rt, bool resetScaleToOne) {
    if (!rt) return;
    if (resetScaleToOne) ResetLocalScaleToOne(rt);
    // Anchors on the parent's opposite corners plus a zero size delta make the rectangle exactly
    // as large as its parent, and it follows when the parent is resized.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition3D({0, 0, 0});
    rt->SetLocalPosition({0, 0, 0});
}

void RectTransformExtensions::Center(RectTransform* rt, bool resetScaleToOne) {
    if (!rt) return;
    if (resetScaleToOne) ResetLocalScaleToOne(rt);
    // With both anchors on one point the size delta is the whole size, so the rectangle ends up
    // with zero width and height until a size is set. Unlike FullScreen, this does not write the
    // position.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
}

void RectTransformExtensions::ResetAnchoredPosition3D(RectTransform* rt) {
    if (rt) rt->SetAnchoredPosition3D({0, 0, 0});
}
void RectTransformExtensions::ResetLocalPosition(RectTransform* rt) {
    if (rt) rt->SetLocalPosition({0, 0, 0});
}
void RectTransformExtensions::ResetLocalScaleToOne(RectTransform* rt) {
    if (rt) rt->SetLocalScale({1, 1, 1});
}
// Moves one anchor only; together with AnchorMaxToOne it spans the whole parent. The size delta
// keeps its value and is then added to that span.
void RectTransformExtensions::AnchorMinToZero(RectTransform* rt) {
    if (rt) rt->SetAnchorMin({0, 0});
}
void RectTransformExtensions::AnchorMinToCenter(RectTransform* rt) {
    if (rt) rt->SetAnchorMin({0.5f, 0.5f});
}
void RectTransformExtensions::AnchorMaxToOne(RectTransform* rt) {
    if (rt) rt->SetAnchorMax({1, 1});
}
void RectTransformExtensions::AnchorMaxToCenter(RectTransform* rt) {
    if (rt) rt->SetAnchorMax({0.5f, 0.5f});
}
void RectTransformExtensions::CenterPivot(RectTransform* rt) {
    if (rt) rt->SetPivot({0.5f, 0.5f});
}
// Leaves exactly the span between the anchors: the parent's size when they run from 0 to 1,
// nothing when they coincide.
void RectTransformExtensions::SizeDeltaToZero(RectTransform* rt) {
    if (rt) rt->SetSizeDelta({0, 0});
}
