/*
 * Checks the layout groups, the size fitter and the grid against rectangles worked out by hand.
 * Each test builds a small tree under the fixture's canvas, forces a layout and reads the results
 * back through Place, which turns local positions into distances from the parent's top-left
 * corner. Several tests then change the same tree and lay it out again, so later numbers depend on
 * the settings made before them. Changes take effect at the next Layout call, so each check has to
 * follow one.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

class LayoutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas("Canvas");
    }
    // The child's rectangle in its parent's space, top-left origin, y down: {left, top, width, height}.
    static Rect Place(RectTransform* child) {
        RectTransform* parent = child->parentRect();
        Rect pr = parent->rect();
        Rect r = child->rect();
        Vector3 lp = child->localPosition();
        // Local positions run from the parent's pivot with y up. For child A of the first test the
        // parent is 300 x 100 with its pivot in the middle: left is -40 - 25 + 150 = 85, top is 50
        // - (0 + 10) = 40.
        return {lp.x + r.x - pr.x, pr.yMax() - (lp.y + r.yMax()), r.width, r.height};
    }
    static void ExpectPlace(RectTransform* c, Rect e) {
        Rect p = Place(c);
        EXPECT_NEAR(p.x, e.x, 1e-3f) << c->name();
        EXPECT_NEAR(p.y, e.y, 1e-3f) << c->name();
        EXPECT_NEAR(p.width, e.width, 1e-3f) << c->name();
        EXPECT_NEAR(p.height, e.height, 1e-3f) << c->name();
    }
    void Layout() { Canvas::ForceUpdateCanvases(); }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPadsSpacesAndAligns) {
    RectTransform* row = MakeRect("Row", canvas->transform(), {300, 100});
    auto* g = Add<HorizontalLayoutGroup>(row);
    g->padding = {10, 10, 5, 5};
    g->spacing = 10;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    g->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* a = MakeRect("A", row, {50, 20});
    RectTransform* b = MakeRect("B", row, {70, 40});
    // At 500 x 500 it would upset every number below if the group counted it while inactive.
    RectTransform* hidden = MakeRect("Hidden", row, {500, 500});
    hidden->gameObject()->SetActive(false);
    Layout();
    // Content 50 + 10 + 70 = 130 of the 280 inside: centred, 75 px of slack each side.
    ExpectPlace(a, {85, 40, 50, 20});
    // Left is 85 + 50 + 10 = 145. The height inside the padding is 90, so top is 5 + (90 - 40) / 2
    // = 30.
    ExpectPlace(b, {145, 30, 70, 40});
    // Preferred sizes include the padding: 130 + 20 across, and the taller child's 40 + 10 down.
    EXPECT_NEAR(g->preferredWidth(), 150, 1e-3f);
    EXPECT_NEAR(g->preferredHeight(), 50, 1e-3f);

    // Controlled and expanded: the children share the width by their flexible sizes.
    g->childControlWidth = true;
    g->childControlHeight = true;
    g->childForceExpandWidth = true;
    g->childForceExpandHeight = true;
    // A has no flexible width of its own and counts as 1 because the group forces expansion, which
    // gives the 1 : 3 split.
    Add<LayoutElement>(b)->SetFlexibleWidth(3);
    Layout();
    // 280 - 10 spacing = 270, split 1 : 3 from preferred 0 each.
    ExpectPlace(a, {10, 5, 67.5f, 90});
    ExpectPlace(b, {87.5f, 5, 202.5f, 90});

    // Ignoring layout takes a child out; reversing flips the order.
    b->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    g->reverseArrangement = true;
    Layout();
    // With b ignored and Hidden inactive, A has the row to itself: 300 - 20 = 280 and no spacing.
    ExpectPlace(a, {10, 5, 280, 90});
}

TEST_F(LayoutTest, VerticalGroupWithFitterGrowsWithItsRows) {
    RectTransform* col = MakeRect("Column", canvas->transform(), {200, 10});
    // With the pivot at the top edge, the column grows downwards when the fitter changes its
    // height.
    col->SetPivot({0.5f, 1});
    auto* g = Add<VerticalLayoutGroup>(col);
    g->padding = {0, 0, 8, 8};
    g->spacing = 4;
    g->childControlHeight = true;
    g->childControlWidth = true;
    g->childForceExpandHeight = false;
    auto* fit = Add<ContentSizeFitter>(col);
    fit->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        Add<LayoutElement>(MakeRect("Row" + std::to_string(i), col, {0, 0}))->SetPreferredHeight(30);
    Layout();
    EXPECT_NEAR(col->rect().height, 8 + 30 * 3 + 4 * 2 + 8, 1e-3f);
    // Two rows of 30 and two gaps of 4 make the 68 under the top padding.
    ExpectPlace(static_cast<RectTransform*>(col->GetChild(2)), {0, 8 + 68, 200, 30});
    MakeRect("Row3", col, {0, 0});
    Add<LayoutElement>(static_cast<RectTransform*>(col->GetChild(3)))->SetPreferredHeight(50);
    Layout();
    EXPECT_NEAR(col->rect().height, 8 + 90 + 50 + 4 * 3 + 8, 1e-3f);
}

TEST_F(LayoutTest, FitterFollowsTextAndMinSizes) {
    RectTransform* badge = MakeRect("Badge", canvas->transform(), {10, 10});
    auto* text = Add<Platform::UI::Text>(badge);
    text->SetFontSize(24);
    // Without wrapping the preferred width is that of the whole line, however narrow the badge
    // starts out.
    text->enableWordWrapping = false;
    text->SetText("7");
    auto* fit = Add<ContentSizeFitter>(badge);
    fit->horizontalFit = FitMode::PreferredSize;
    fit->verticalFit = FitMode::PreferredSize;
    Layout();
    float w1 = badge->rect().width;
    EXPECT_NEAR(w1, text->preferredWidth(), 1e-3f);
    text->SetText("7,000,000");
    Layout();
    // Nine characters against one. The factor of 4 leaves room for commas being narrower than
    // digits.
    EXPECT_GT(badge->rect().width, w1 * 4);
    EXPECT_NEAR(badge->rect().height, text->preferredHeight(), 1e-3f);
    auto* le = Add<LayoutElement>(badge);
    le->SetMinWidth(1000);
    Layout();
    EXPECT_NEAR(badge->rect().width, 1000, 1e-3f) << "preferred is never below the minimum";
    // The minimum now decides alone, so the badge shrinks to 12 although its text would like more.
    fit->horizontalFit = FitMode::MinSize;
    le->SetMinWidth(12);
    Layout();
    EXPECT_NEAR(badge->rect().width, 12, 1e-3f);
}

TEST_F(LayoutTest, GridFillsCellsFromItsCorner) {
    RectTransform* grid = MakeRect("Grid", canvas->transform(), {230, 300});
    auto* g = Add<GridLayoutGroup>(grid);
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    g->padding = {5, 5, 5, 5};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("C" + std::to_string(i), grid));
    Layout();
    // 220 inside fits 3 columns of 50 + 10.
    ExpectPlace(cells[0], {5, 5, 50, 40});
    // Three columns take 3 * 50 + 2 * 10 = 170, and a fourth would need 230. The third starts at 5
    // + 2 * 60 = 125, and the fourth cell wraps to top 5 + 40 + 5 = 50.
    ExpectPlace(cells[2], {125, 5, 50, 40});
    ExpectPlace(cells[3], {5, 50, 50, 40});
    EXPECT_NEAR(g->preferredHeight(), 5 + 40 + 5 + 40 + 5, 1e-3f);

    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::StartAxis axis;
        GridLayoutGroup::Constraint constraint;
        int count;
        // Where the fourth cell lands. From the lower left with two columns, five cells make three
        // rows, and the fourth is second in the middle row: left 5 + 60, top 5 + 45.
        Rect fourth;
    } cases[] = {
        {GridLayoutGroup::Corner::UpperRight,
         GridLayoutGroup::StartAxis::Horizontal,
         GridLayoutGroup::Constraint::Flexible,
         0,
         {125, 50, 50, 40}},
        {GridLayoutGroup::Corner::UpperLeft,
         GridLayoutGroup::StartAxis::Vertical,
         GridLayoutGroup::Constraint::FixedRowCount,
         2,
         {65, 50, 50, 40}},
        {GridLayoutGroup::Corner::LowerLeft,
         GridLayoutGroup::StartAxis::Horizontal,
         GridLayoutGroup::Constraint::FixedColumnCount,
         2,
         {65, 50, 50, 40}},
    };
    for (auto& c : cases) {
        // All four settings are written for each case, so nothing carries over from the one
        // before.
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        Layout();
        ExpectPlace(cells[3], c.fourth);
    }
}

}  // namespace
