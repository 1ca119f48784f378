/*
 * Splits layout into a calculating and a placing step for each axis. LayoutPass::Run calls them in
 * the order calculate width, place width, calculate height, place height. LayoutGroup keeps what
 * passes between those steps: the child list, filled by the width calculation, and the totals for
 * each axis, which are also what a parent group reads through the ILayoutElement getters. The row
 * and column classes differ only in the isVertical flag they pass to the shared code, while the
 * grid has its own arithmetic.
 */
#pragma once
// The base of layout groups: padding, child alignment, the children it arranges and the sizes it
// reports to its own parent's layout.
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector.h"
#include "platform/ui/ILayoutElement.h"

namespace Platform::UI {

class RectTransform;

// Numbered row by row, three to a row. GetAlignmentOnAxis gets the column from value % 3 and the
// row from value / 3, so the numbers can't be changed freely.
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void VisitFields(FieldVisitor& v);
};

class LayoutGroup : public Platform::Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return _totalMin[0]; }
    float preferredWidth() const override { return _totalPreferred[0]; }
    float flexibleWidth() const override { return _totalFlexible[0]; }
    float minHeight() const override { return _totalMin[1]; }
    float preferredHeight() const override { return _totalPreferred[1]; }
    float flexibleHeight() const override { return _totalFlexible[1]; }

    // The children as of the last width calculation; later changes to the hierarchy don't show
    // until the next one.
    const std::vector<RectTransform*>& rectChildren() const { return _children; }
    RectTransform* rectTransform() const;
    void VisitFields(FieldVisitor& v) override;

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
    float TotalMin(int axis) const { return _totalMin[axis]; }
    float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
    // Anchors the child to the top-left and sets its place (and size) along one axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);
    // A call with four arguments picks the overload above and reads the fourth as a scale, so pass
    // the scale too when giving a size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);

    // Plain pointers that the group doesn't own.
    std::vector<RectTransform*> _children;

private:
    // Index 0 is width, 1 is height.
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

// Children in a row or a column, with spacing; optionally sized by the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // When off, the group only moves the child and takes its sizeDelta as its size on that axis.
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Counts the child's localScale in the room it takes; the scale itself isn't changed.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;
    void VisitFields(FieldVisitor& v) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& pref, float& flex) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        // Must come before CalcAlongAxis, which walks the list this call fills.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    // Height runs along a column, so here the children's heights and gaps add up, while their
    // widths above give a maximum.
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The values are split by % 2 into left or right and by / 2 into upper or lower.
    enum class Corner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis : int { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Read only for the two fixed constraints, where anything below 1 counts as 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace Platform::UI
