/*
 * Works out the sizes a group reports from its children, then places those children, one axis at a
 * time. The horizontal calculation has to come first, because it gathers the child list that the
 * later steps walk. Rows and columns share one algorithm that treats the axis along the line and
 * the axis across it differently, and its placing step reads back the totals stored by the
 * calculation. The grid needs only the cell size and the number of children. Places are measured
 * from the parent's top-left corner and written by SetChildAlongAxis.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace Platform::UI {

void RectOffset::VisitFields(FieldVisitor& v) {
    v.Field("left", left).Field("right", right).Field("top", top).Field("bottom", bottom);
}

RectTransform* LayoutGroup::rectTransform() const {
    return Platform::ComponentCast<RectTransform>(transform());
}

// Rebuilds the list from scratch, so a child that was switched off, removed or set to ignore
// layout drops out here. Derived groups call this before they use _children.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _children.clear();
    for (Transform* t : transform()->children()) {
        auto* r = Platform::ComponentCast<RectTransform>(t);
        if (r && r->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(r))
            _children.push_back(r);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Gives 0, 0.5 or 1 for the start, middle or end of the axis. MiddleRight is 5: 5 % 3 = 2 gives 1
// across, and 5 / 3 = 1 gives 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rectTransform()->rect().size()[axis];
    // Width 200, padding 10 on both sides and 100 required leave 80; centred, the start is 10 + 40
    // = 50. A negative surplus moves the start the other way, so centred content runs over both
    // edges equally.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scaleFactor) {
    if (!child) return;
    // With both anchors on one point, sizeDelta is the child's own size and not a difference from
    // its parent, which the lines below count on.
    if (!(child->anchorMin() == Vector2::up()) || !(child->anchorMax() == Vector2::up()))
        child->SetAnchors(Vector2::up(), Vector2::up());
    Vector2 sd = child->sizeDelta();
    sd[axis] = size;
    child->SetSizeDelta(sd);
    Vector2 ap = child->anchoredPosition();
    Vector2 piv = child->pivot();
    // pos is the child's near edge, while anchoredPosition is that of the pivot. For pos 10, size
    // 100, pivot 0.5 and scale 1, x is 60 and y is -60, as y grows upwards and pos downwards.
    ap[axis] = axis == 0 ? pos + size * piv[axis] * scaleFactor : -pos - size * (1 - piv[axis]) * scaleFactor;
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Enum("childAlignment", childAlignment,
           {{"UpperLeft", TextAnchor::UpperLeft},
            {"UpperCenter", TextAnchor::UpperCenter},
            {"UpperRight", TextAnchor::UpperRight},
            {"MiddleLeft", TextAnchor::MiddleLeft},
            {"MiddleCenter", TextAnchor::MiddleCenter},
            {"MiddleRight", TextAnchor::MiddleRight},
            {"LowerLeft", TextAnchor::LowerLeft},
            {"LowerCenter", TextAnchor::LowerCenter},
            {"LowerRight", TextAnchor::LowerRight}});
}

// --- rows and columns ---

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& pref,
                                                    float& flex) const {
    // A child the group doesn't size counts with its present size as both minimum and preferred,
    // so it can't be squeezed.
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        pref = min;
        flex = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // A floor, not a fixed value: a child that asks for 3 keeps 3, one that asks for none gets a
    // share of 1.
    if (forceExpand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True for the height of a row and the width of a column, where children lie side by side and
    // the largest one counts instead of the sum.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : _children) {
        float min, pref, flex;
        GetChildSizes(child, axis, controlSize, forceExpand, min, pref, flex);
        float scale = useScale ? child->localScale()[axis] : 1.0f;
        if (alongOtherAxis) {
            totalMin = std::max(min * scale + combinedPadding, totalMin);
            totalPreferred = std::max(pref * scale + combinedPadding, totalPreferred);
            totalFlexible = std::max(flex, totalFlexible);
        } else {
            totalMin += min * scale + spacing;
            totalPreferred += pref * scale + spacing;
            totalFlexible += flex;
        }
    }
    // The loop added a gap after each child, the last included: three children with spacing 5
    // added 15, but only 10 lies between them. With no children there is no gap to take back.
    if (!alongOtherAxis && !_children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the divisor in SetChildrenAlongAxis from being negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = rectTransform()->rect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int n = static_cast<int>(_children.size());
    // Reversing changes only the order in which places are given out; _children itself stays as it
    // is.
    auto childAt = [&](int i) { return _children[reverseArrangement ? n - 1 - i : i]; };
    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = childAt(i);
            float min, pref, flex;
            GetChildSizes(child, axis, controlSize, forceExpand, min, pref, flex);
            float scale = useScale ? child->localScale()[axis] : 1.0f;
            // A flexible child fills the inner size, others stop at their preferred size. With
            // size 200, padding 20 and a minimum of 30, a preferred size of 50 gives 50, or 180
            // when flex is above 0.
            float required = std::clamp(innerSize, min, flex > 0 ? size : pref);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned inside its cell: 60 wide in a cell of
                // 100, centred, it moves by 20.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float surplus = size - TotalPreferred(axis);
    if (surplus > 0) {
        // With nobody to take the spare room the whole line is shifted by the alignment;
        // GetStartOffset adds the padding itself, so it is taken off first. Otherwise the room is
        // shared: size 300, preferred 200 and flexible 2 give 50 for each unit of flex.
        if (TotalFlexible(axis) == 0)
            pos = GetStartOffset(
                axis, TotalPreferred(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0;
    // Says how far children grow from minimum to preferred. Size 150 between totals of 100 and 200
    // gives 0.5, so a child of 20 to 60 gets 40. Below the total minimum it stays 0 and the line
    // runs past the edge. Equal totals would divide by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = childAt(i);
        float min, pref, flex;
        GetChildSizes(child, axis, controlSize, forceExpand, min, pref, flex);
        float scale = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = min + (pref - min) * minMaxLerp + flex * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("spacing", spacing).Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight).Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight).Field("childScaleWidth", childScaleWidth);
    v.Field("childScaleHeight", childScaleHeight).Field("reverseArrangement", reverseArrangement);
}

// --- grid ---

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(_children.size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        // Seven children in 3 rows need 2.33, rounded up to 3 columns. The 0.001 stops a whole
        // result that came out slightly high from adding a column.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a square: 10 children give a root of 3.16 and so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // Each column brings a gap and the last gap is taken off: 3 columns of 100 with spacing 5 give
    // 315 - 5 = 310, plus padding. The -1 makes LayoutUtility skip the grid when it looks for a
    // flexible size.
    SetLayoutInputForAxis(padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                          padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(_children.size());
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = static_cast<int>(std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
    } else {
        // The number of rows depends on the final width, so the horizontal placing of this group
        // and its parents must be done by now.
        float width = rectTransform()->rect().width;
        int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    (cellSize.x + spacing.x))));
        rows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    float h = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(h, h, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Sets the widths only; the position 0 is provisional. SetLayoutVertical gives the real x,
    // since the columns may depend on the height as well.
    for (RectTransform* c : _children) SetChildAlongAxis(c, 0, 0, cellSize.x, 1.0f);
}

void GridLayoutGroup::SetLayoutVertical() {
    int n = static_cast<int>(_children.size());
    // The clamps below have n as upper bound and 1 as lower, which std::clamp doesn't allow for n
    // = 0.
    if (n == 0) return;
    Rect r = rectTransform()->rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        cellCountY = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        cellCountX = static_cast<int>(std::ceil(n / static_cast<float>(cellCountY) - 0.001f));
    } else {
        // Columns need one gap fewer than their number, so a gap is added before dividing: width
        // 320, cells 100 and spacing 10 give 330 / 110 = 3. The 0.001 saves an exact fit from
        // rounding down to 2, and a group narrower than a cell still gets one column.
        cellCountX =
            cellSize.x + spacing.x <= 0
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor((r.width - padding.horizontal() + spacing.x + 0.001f) /
                                                       (cellSize.x + spacing.x))));
        cellCountY =
            cellSize.y + spacing.y <= 0
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor((r.height - padding.vertical() + spacing.y + 0.001f) /
                                                       (cellSize.y + spacing.y))));
    }
    // LowerLeft is 2, which splits into cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2, cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The cells really used, so that alignment ignores empty columns and rows: 5 children at 3
        // to a row use 3 columns and at most (5 + 2) / 3 = 2 rows.
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis);
    }
    Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                     actualY * cellSize.y + (actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == StartAxis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the column, so filling starts at the right: of 3 columns, 0 becomes 2. A last
        // row that isn't full then leaves its hole on the left.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(_children[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x, 1.0f);
        SetChildAlongAxis(_children[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y, 1.0f);
    }
}

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    LayoutGroup::VisitFields(v);
    v.Field("cellSize", cellSize).Field("spacing", spacing);
    v.Enum("startCorner", startCorner,
           {{"UpperLeft", Corner::UpperLeft},
            {"UpperRight", Corner::UpperRight},
            {"LowerLeft", Corner::LowerLeft},
            {"LowerRight", Corner::LowerRight}});
    v.Enum("startAxis", startAxis,
           {{"Horizontal", StartAxis::Horizontal}, {"Vertical", StartAxis::Vertical}});
    v.Enum("constraint", constraint,
           {{"Flexible", Constraint::Flexible},
            {"FixedColumnCount", Constraint::FixedColumnCount},
            {"FixedRowCount", Constraint::FixedRowCount}});
    v.Field("constraintCount", constraintCount);
}

// Only the groups that can be used as they are get registered, not their two base classes.
REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);
REGISTER_COMPONENT(GridLayoutGroup);

}  // namespace Platform::UI
