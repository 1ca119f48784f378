/*
 * Checks where rectangles land for given anchors, pivots, sizes and positions, from a child in its
 * parent through to screen pixels and back. The tests build small hierarchies with the shared UI
 * helpers, then compare derived rectangles, corners and scales with numbers that can be worked out
 * by hand. They rely on an 800x600 screen with y growing upwards. The later ones repeat the
 * placement checks under scaled and camera canvases and for hierarchies built from JSON or copied.
 */
#include <gtest/gtest.h>

#include "platform/engine/HierarchyBuilder.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

class RectTransformTest : public UiFixture {};

struct AnchorCase {
    const char* name;
    // Anchors are fractions of the parent's size, the pivot a fraction of the rectangle's own.
    // sizeDelta is added to the span between the anchors, so it is the plain size where they
    // coincide, and a negative value insets a stretched side.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedInParent;  // the child's rectangle in its parent's space (parent 400x200, pivot 0.5)
};

TEST_F(RectTransformTest, AnchorsPivotsAndSizesPlaceTheRectangle) {
    // In the last row the anchors span the full height, so the size is 80 by 200 + 0. With pivot y
    // at 1 the position counts from the top left corner (-200, 100): the pivot lies at (-190, 100)
    // and the bottom edge at 100 - 200 = -100.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, -20},
         {-40, -45, 100, 50}},
        {"bottom-left corner, pivot 0", {0, 0}, {0, 0}, {0, 0}, {40, 30}, {5, 5}, {-195, -95, 40, 30}},
        {"top-right corner, pivot 1", {1, 1}, {1, 1}, {1, 1}, {40, 30}, {-5, -5}, {155, 65, 40, 30}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 50}, {0, 0}, {-200, 50, 400, 50}},
        {"left column, pivot top-left", {0, 0}, {0, 1}, {0, 1}, {80, 0}, {10, 0}, {-190, -100, 80, 200}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {400, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeRect(c.name, parent);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        Rect r = rt->rect();
        Vector3 lp = rt->localPosition();
        // rect() is measured from the pivot, and localPosition() is where the pivot lies in the
        // parent, so their sum is the lower left corner. For the top-right row that is 195 - 40 =
        // 155 and 95 - 30 = 65.
        EXPECT_NEAR(lp.x + r.x, c.expectedInParent.x, 1e-3f);
        EXPECT_NEAR(lp.y + r.y, c.expectedInParent.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expectedInParent.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expectedInParent.height, 1e-3f);
        EXPECT_TRUE(rt->anchoredPosition() == c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredValuesAndMovesChildren) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {400, 200});
    RectTransform* corner = MakeRect("Corner", parent, {20, 20}, {-10, -10});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* fill = MakeRect("Fill", parent, {-10, -10});
    fill->SetAnchors({0, 0}, {1, 1});
    RectTransform* grandchild = MakeRect("Grandchild", fill, {0, 0});
    grandchild->SetAnchors({0, 0}, {1, 1});

    // The parent's top right corner moves to (300, 150), so the corner child lands at (290, 140).
    // The grandchild's height must follow through two levels, 300 - 10 = 290, without being set
    // itself.
    parent->SetSizeDelta({600, 300});
    EXPECT_TRUE(corner->anchoredPosition() == Vector2(-10, -10));
    EXPECT_NEAR(corner->localPosition().x, 290, 1e-3f);
    EXPECT_NEAR(corner->localPosition().y, 140, 1e-3f);
    EXPECT_NEAR(fill->rect().width, 590, 1e-3f);
    EXPECT_NEAR(grandchild->rect().height, 290, 1e-3f);

    // Offsets edit the same rectangle from its edges.
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    EXPECT_NEAR(fill->rect().width, 560, 1e-3f);
    EXPECT_NEAR(fill->rect().height, 240, 1e-3f);
    EXPECT_TRUE(fill->offsetMin() == Vector2(10, 20));
    EXPECT_TRUE(fill->offsetMax() == Vector2(-30, -40));

    corner->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 77);
    EXPECT_NEAR(corner->rect().width, 77, 1e-3f);
    // The anchors span 300 on this axis, so a height of 50 needs a sizeDelta of -250; storing 50
    // there would give 350.
    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    EXPECT_NEAR(fill->rect().height, 50, 1e-3f);
}

TEST_F(RectTransformTest, WorldCornersAndScreenConversionsOnAnOverlay) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* box = MakeRect("Box", canvas->transform(), {100, 50}, {100, 0});
    Vector3 corners[4];
    // Index 0 is the lower left corner and 2 the upper right, 50 and 25 pixels either side of the
    // box's centre at (500, 300).
    box->GetWorldCorners(corners);
    // The overlay's centre is the screen's centre (400, 300).
    EXPECT_NEAR(corners[0].x, 450, 1e-3f);
    EXPECT_NEAR(corners[0].y, 275, 1e-3f);
    EXPECT_NEAR(corners[2].x, 550, 1e-3f);
    EXPECT_NEAR(corners[2].y, 325, 1e-3f);

    Vector2 local;
    // The null camera goes with an overlay, where world units are screen pixels: (460, 310) less
    // the centre (500, 300) gives (-40, 10).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {460, 310}, nullptr, local));
    EXPECT_NEAR(local.x, -40, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {549, 324}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {551, 300}));
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, box->position());
    EXPECT_NEAR(screen.x, 500, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScalerMatchesReferenceResolution) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 600};
    struct Case {
        float match;
        float expected;
    } cases[] = {{0, 2.0f}, {1, 1.0f}, {0.5f, std::sqrt(2.0f)}};
    // The screen is twice the reference width and equal to its height, so the ratios are 2 and 1.
    // The match blends them as powers: halfway gives 2^0.5 * 1^0.5 = 1.414, where a plain average
    // would give 1.5.
    for (auto c : cases) {
        scaler->matchWidthOrHeight = c.match;
        canvas->UpdateCanvas();
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        auto* rt = canvas->rectTransform();
        // The canvas is measured in scaled units: at scale 2 it is 400x300, which still covers the
        // whole screen.
        EXPECT_NEAR(rt->rect().width * c.expected, 800, 1e-2f);
        EXPECT_NEAR(rt->rect().height * c.expected, 600, 1e-2f);
    }
}

TEST_F(RectTransformTest, CameraCanvasConvertsThroughItsCamera) {
    GameObject* camGo = GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(3);  // 6 world units over 600 pixels
    camGo->transform()->SetPosition({10, 20, -50});
    GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Handle<Camera>(cam);
    canvas->planeDistance = 10;
    canvas->UpdateCanvas();
    RectTransform* box = MakeRect("Box", canvas->transform(), {100, 100}, {200, 0});
    // One pixel is 0.01 world units here, so the box lies 2 units right of the camera's centre
    // line and 200 pixels right of the screen's centre. The camera's own offset must cancel out.
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, box->position());
    EXPECT_NEAR(screen.x, 600, 1e-2f);
    EXPECT_NEAR(screen.y, 300, 1e-2f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {640, 340}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {660, 300}, cam));
    // The third number is the distance from the camera. It equals planeDistance, so the point
    // falls on the canvas plane, at x 10 + 2 = 12.
    Vector3 world = cam->ScreenToWorldPoint({600, 300, 10});
    EXPECT_NEAR(world.x, box->position().x, 1e-3f);
    EXPECT_NEAR(world.z, box->position().z, 1e-3f);
}

TEST_F(RectTransformTest, TemplatesBuildAndCopyRectangles) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto json = nlohmann::json::parse(R"({
        "name": "Panel", "transform": "RectTransform",
        "transformFields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                            "sizeDelta": [120, 40], "anchoredPosition": [-8, 6]},
        "components": [{"type": "Image", "fields": {"color": "#FF0000", "fillAmount": 0.25, "type": "Filled"}}]
    })");
    HierarchyBuilder::Options o;
    o.parent = canvas->transform();
    auto roots = HierarchyBuilder::Build(json, o);
    ASSERT_EQ(roots.size(), 1u);
    auto* rt = dynamic_cast<RectTransform*>(roots[0]->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->anchoredPosition() == Vector2(-8, 6));
    // Both anchors sit in the canvas's lower right corner, which is (400, -300) from its centre.
    EXPECT_NEAR(rt->localPosition().x, 400 - 8, 1e-3f);
    EXPECT_NEAR(rt->localPosition().y, -300 + 6, 1e-3f);
    auto* img = roots[0]->GetComponent<Platform::UI::Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    EXPECT_EQ(img->type, ImageType::Filled);

    // A copy under another parent keeps its anchored values, not its old local position.
    RectTransform* other = MakeRect("Other", canvas->transform(), {200, 100});
    GameObject* copy = Object::Instantiate(roots[0], other);
    auto* crt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(crt, nullptr);
    EXPECT_TRUE(crt->anchoredPosition() == Vector2(-8, 6));
    // The same corner of the 200-wide parent is at x 100, so the copy sits at 92 where the
    // original has 392.
    EXPECT_NEAR(crt->localPosition().x, 100 - 8, 1e-3f);
    EXPECT_TRUE(crt->sizeDelta() == Vector2(120, 40));
}

}  // namespace
