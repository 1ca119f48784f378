// What the canvases hand the renderer: drawing order, clipping, alpha, fills, texts and the
// pictures that come out of them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Image.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace {

using namespace UiTest;
using Pixels = Platform::Image;

// Tests look at the UI in two ways. Collect gives the list of quads and masks without a renderer,
// so it suits exact checks of rectangles, uv, colours and counts. Frame draws real pixels and
// needs an OpenGL context, which is why the tests that call it first ask SceneRenderer::Available
// and skip themselves otherwise.
class UiDraw : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The drawer's cache is static and would carry over from the test before. Clearing it here
        // lets tests that count layouts or compare glyph images start from an empty one.
        CanvasDrawer::ClearCache();
    }
    UiDrawList Collect() {
        UiDrawList list;
        CanvasDrawer::Collect(list);
        return list;
    }
    // The frame as the renderer draws it (no camera: a black background).
    Pixels Frame() {
        // The size matches the resolution set by UiFixture, so one UI unit is one pixel and the
        // screen centre is (400, 300). The opaque black background is what the tests read wherever
        // nothing was drawn.
        Pixels frame(800, 600, {0, 0, 0, 255});
        SceneRenderer r;
        r.Draw(frame);
        return frame;
    }
    // Rows of the frame run top-down; UI coordinates bottom-up.
    static Color32 At(const Pixels& f, float x, float y) {
        // With 600 rows, y = 0 reads row 599 and y = 599 reads row 0. The casts drop fractions,
        // and the point must lie on the frame.
        return f.At(static_cast<int>(x), static_cast<int>(f.Height() - 1 - y));
    }
    // With the default position the box is centred on its parent. Directly under a canvas, the
    // default size covers 350..450 x 250..350, and the pixel positions in the tests are worked out
    // from this.
    UI::Image* Box(Transform* parent, Color c, Vector2 size = {100, 100}, Vector2 pos = {}) {
        auto* rt = MakeRect("Box", parent, size, pos);
        auto* img = Add<UI::Image>(rt);
        img->SetColor(c);
        return img;
    }
    static Rect Bounds(const UiQuad& q) {
        // The extremes start inside out, so the first corner replaces all four. Taking the minimum
        // and maximum over the corners makes the result independent of their order, and for a
        // turned quad it gives the upright box around it.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto p : q.corners) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
    // A uniform picture gives the same colour wherever it is sampled, so pixels can be compared
    // exactly. An image with a sprite also yields one quad, where a plain image is cut into
    // several for its rounded corners, which keeps quad counts simple.
    static std::shared_ptr<const Sprite> SolidSprite(Color32 c) {
        return Sprite::Create("solid", std::make_shared<const Pixels>(4, 4, c));
    }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(UiDraw, CanvasesDrawBySortingOrderAndChildrenOverParents) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", 1);
    Box(front->transform(), kRed);
    // Green covers 250..550 x 150..450 and blue only the middle 375..425 x 275..325. The point
    // (520, 420) is therefore green alone, while at (400, 300) red, green and blue all overlap and
    // the drawing order decides.
    UI::Image* parent = Box(back->transform(), kGreen, {300, 300});
    Box(parent->transform(), kBlue, {50, 50});
    Pixels f = Frame();
    EXPECT_EQ(At(f, 400, 300), Color32(255, 0, 0)) << "the higher order draws last";
    EXPECT_EQ(At(f, 520, 420), Color32(0, 255, 0)) << "the parent shows around its child";

    // Same picture with the orders swapped: the back canvas comes up front.
    back->sortingOrder = 9;
    f = Frame();
    EXPECT_EQ(At(f, 400, 300), Color32(0, 0, 255)) << "the child draws over its parent";
}

TEST_F(UiDraw, NestedCanvasOverridingSortingDrawsAtItsOwnOrder) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 3);
    Box(high->transform(), kGreen, {200, 200});
    // The nested canvas hangs under the lowest root but overlaps the green box of the highest one.
    // Order 7 beats 3 while it overrides; without the override it counts as order 0 and green
    // covers it.
    auto* nestedRt = MakeRect("Nested", low->transform(), {100, 100});
    auto* nested = Add<Canvas>(nestedRt);
    nested->overrideSorting = true;
    nested->sortingOrder = 7;
    Add<UI::Image>(nestedRt)->SetColor(kRed);
    EXPECT_EQ(At(Frame(), 400, 300), Color32(255, 0, 0));
    nested->overrideSorting = false;  // back to its root's order, under the higher canvas
    EXPECT_EQ(At(Frame(), 400, 300), Color32(0, 255, 0));
}

TEST_F(UiDraw, PlainImageIsARoundedRectangleUnlessItFillsTheScreen) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* c = MakeCanvas("C");
    // The box covers 300..500 x 250..350. The samples at x = 301 and y = 349 lie just inside the
    // middle of an edge, where rounding must not reach, and the later ones lie at two opposite
    // corners.
    Box(c->transform(), kRed, {200, 100});
    Pixels f = Frame();
    EXPECT_EQ(At(f, 400, 300), Color32(255, 0, 0));
    EXPECT_EQ(At(f, 301, 300), Color32(255, 0, 0)) << "the edges between the corners are filled";
    EXPECT_EQ(At(f, 400, 349), Color32(255, 0, 0));
    EXPECT_EQ(At(f, 300.5f, 349.5f), Color32(0, 0, 0)) << "the very corner is cut";
    EXPECT_EQ(At(f, 499.5f, 250.5f), Color32(0, 0, 0));

    // The first canvas has to go before the next Collect, or its quads would be counted along with
    // the backdrop's.
    Object::DestroyImmediate(c->gameObject());
    Canvas* full = MakeCanvas("Full");
    auto* rt = MakeRect("Back", full->transform(), {0, 0});
    // Anchors on opposite corners of the parent with a zero size delta stretch the rectangle over
    // the whole canvas. The pixel at (0, 0) then has to be blue, so the screen's corner is not
    // rounded off.
    rt->SetAnchors({0, 0}, {1, 1});
    Add<UI::Image>(rt)->SetColor(kBlue);
    UiDrawList list = Collect();
    ASSERT_EQ(list.quads().size(), 1u) << "a full-screen backdrop is one square quad";
    EXPECT_EQ(At(Frame(), 0, 0), Color32(0, 0, 255));
}

TEST_F(UiDraw, SpriteImagesShowTheirPictureAndMissingOnesAGeneratedIcon) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* c = MakeCanvas("C");
    UI::Image* img = Box(c->transform(), Color::white());
    img->SetSprite(SolidSprite({10, 200, 30, 255}));
    UI::Image* missing = Box(c->transform(), Color::white(), {100, 100}, {200, 0});
    missing->SetSpritePath("Icons/NoSuchIcon");
    UiDrawList list = Collect();
    ASSERT_EQ(list.quads().size(), 2u);
    // Pointers are compared, so the quad must refer to the sprite's own texture and not to a copy.
    // The index relies on siblings being collected in the order they were created.
    EXPECT_EQ(list.quads()[0].image, img->sprite()->texture());
    ASSERT_TRUE(list.quads()[1].image) << "a missing picture still shows something";
    EXPECT_FALSE(list.quads()[1].image->Empty());
    Pixels f = Frame();
    EXPECT_EQ(At(f, 400, 300), Color32(10, 200, 30));
    // The point is the middle of the second box, 550..650 wide. The test does not fix the icon's
    // colours, so it only asks for something other than the background.
    EXPECT_NE(At(f, 600, 300), Color32(0, 0, 0));
}

TEST_F(UiDraw, CanvasGroupsMultiplyAlphaDownTheTree) {
    Canvas* c = MakeCanvas("C");
    auto* outer = MakeRect("Outer", c->transform(), {400, 400});
    Add<CanvasGroup>(outer)->alpha = 0.5f;
    auto* inner = MakeRect("Inner", outer, {300, 300});
    CanvasGroup* innerGroup = Add<CanvasGroup>(inner);
    innerGroup->alpha = 0.5f;
    UI::Image* img = Box(inner, Color{1, 1, 1, 0.8f});
    img->SetSprite(SolidSprite({255, 255, 255, 255}));

    // The image's own alpha is 0.8 and the outer group's is 0.5. With both groups the quad gets
    // 0.8 x 0.5 x 0.5 = 0.2. Ignoring parents drops the outer factor and gives 0.8 x 0.5 = 0.4, or
    // 0.8 with an inner alpha of 1. An inner alpha of 0 must leave no quad at all, which the
    // negative marker stands for.
    struct Case {
        bool ignoreParents;
        float innerAlpha;
        float expected;  // the quad's alpha, or below 0 for no quad at all
    } cases[] = {{false, 0.5f, 0.2f}, {true, 0.5f, 0.4f}, {false, 0.0f, -1}, {true, 1.0f, 0.8f}};
    for (const Case& k : cases) {
        innerGroup->ignoreParentGroups = k.ignoreParents;
        innerGroup->alpha = k.innerAlpha;
        UiDrawList list = Collect();
        if (k.expected < 0) {
            EXPECT_TRUE(list.empty()) << "an invisible group draws nothing";
            continue;
        }
        ASSERT_EQ(list.quads().size(), 1u);
        EXPECT_NEAR(list.quads()[0].color.a, k.expected, 1e-5f) << "ignore=" << k.ignoreParents;
    }
}

TEST_F(UiDraw, MasksClipWhatLiesBelowThemAndNestedMasksIntersect) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* c = MakeCanvas("C");
    UI::Image* maskImg = Box(c->transform(), kGreen, {200, 200});  // 300..500 x 200..400
    Mask* mask = maskImg->gameObject()->AddComponent<Mask>();
    auto* inner = MakeRect("Inner", maskImg->transform(), {200, 200}, {100, 100});  // 400..600 x 300..500
    inner->gameObject()->AddComponent<RectMask2D>();
    // The child is centred on (500, 400) and covers 300..700 x 200..600, more than both masks
    // together leave open. Whatever is missing from it in the frame was therefore cut by a mask
    // and not by its own edge.
    UI::Image* child = Box(inner, kRed, {400, 400});
    child->SetSprite(SolidSprite({255, 0, 0, 255}));
    Box(maskImg->transform(), kBlue, {50, 50}, {300, 0});  // wholly outside the mask

    UiDrawList list = Collect();
    // The blue box reaches from 675 to 725, beyond the mask's right edge at 500, so it adds no
    // quad. That leaves the clipped child as the last entry.
    ASSERT_EQ(list.quads().size(), 8u) << "seven for the rounded mask graphic, one for the clipped child";
    const UiQuad& q = list.quads().back();
    ASSERT_TRUE(q.clip);
    EXPECT_EQ(*q.clip, Rect::MinMaxRect(400, 300, 500, 400));
    // Adding 1 on the left leaves out the last quad, which is the clipped child, and avoids the
    // wrap-around that size() - 1 would give on an empty list.
    for (size_t i = 0; i + 1 < list.quads().size(); ++i)
        EXPECT_FALSE(list.quads()[i].clip) << "the mask's own graphic";

    Pixels f = Frame();
    EXPECT_EQ(At(f, 450, 350), Color32(255, 0, 0));
    EXPECT_EQ(At(f, 550, 450), Color32(0, 0, 0)) << "outside both masks";
    EXPECT_EQ(At(f, 350, 250), Color32(0, 255, 0)) << "the mask graphic shows under the clip";

    // Hiding the graphic must not switch off the clipping. The child's rectangle also covers (350,
    // 250), so black there shows that the mask still cuts it once the green is gone.
    mask->showMaskGraphic = false;
    list = Collect();
    ASSERT_EQ(list.quads().size(), 1u);
    EXPECT_EQ(At(Frame(), 350, 250), Color32(0, 0, 0));
}

TEST_F(UiDraw, TurnedMasksClipToTheirShapeNotTheirBounds) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* c = MakeCanvas("C");
    // A 200-wide square turned 45 degrees about the screen centre: a diamond reaching 141 out.
    auto* diamond = MakeRect("Diamond", c->transform(), {200, 200});
    diamond->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    diamond->gameObject()->AddComponent<RectMask2D>();
    // The child inherits the turn and reaches 283 px from the centre along the axes, so it covers
    // every point sampled around the first diamond. Black there can only come from the mask.
    UI::Image* child = Box(diamond, kRed, {400, 400});
    child->SetSprite(SolidSprite({255, 0, 0, 255}));
    // An upright mask inside the turned one: both clip.
    auto* upright = MakeRect("Upright", c->transform(), {100, 100}, {150, 0});
    upright->gameObject()->AddComponent<RectMask2D>();
    auto* turnedInUpright = MakeRect("Turned", upright, {100, 100}, {-50, 0});
    turnedInUpright->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    turnedInUpright->gameObject()->AddComponent<RectMask2D>();
    Box(turnedInUpright, kBlue, {300, 300})->SetSprite(SolidSprite({0, 0, 255, 255}));

    UiDrawList list = Collect();
    // Three masks are in play, but the upright one is served by a clip rectangle and takes no
    // entry here.
    ASSERT_EQ(list.masks().size(), 2u) << "only the turned masks need a shape";
    EXPECT_NE(list.quads().front().mask, 0);

    Pixels f = Frame();
    EXPECT_EQ(At(f, 400, 300), Color32(255, 0, 0)) << "the diamond's middle";
    EXPECT_EQ(At(f, 400, 430), Color32(255, 0, 0)) << "inside the diamond's top point";
    // A point is inside the diamond when its horizontal and vertical distances from the centre add
    // up to at most 141. Here they are 95 + 95 = 190, although the bounds reach to 541 x 441. The
    // point (400, 430) passes with 0 + 130.
    EXPECT_EQ(At(f, 495, 395), Color32(0, 0, 0)) << "inside its bounds, outside the diamond";
    EXPECT_EQ(At(f, 305, 205), Color32(0, 0, 0)) << "the opposite corner";
    // The nested pair: inside the upright square and the diamond centred on its left edge.
    EXPECT_EQ(At(f, 510, 300), Color32(0, 0, 255)) << "inside both";
    EXPECT_EQ(At(f, 545, 340), Color32(0, 0, 0)) << "inside the upright one only";
    // Nothing under a mask leaks into the frame once the masks are gone.
    Object::DestroyImmediate(diamond->gameObject()->GetComponent<RectMask2D>());
    f = Frame();
    EXPECT_EQ(At(f, 495, 395), Color32(255, 0, 0));
}

// A mask clips to its graphic's outline, not its rectangle: a round picture gives a round hole and
// a plain image its rounded corners. The rectangle alone (the scissor) would let the corners show.
TEST_F(UiDraw, ShapedMasksClipToTheOpaquePixelsOfTheirGraphic) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* c = MakeCanvas("C");
    auto disc = std::make_shared<Pixels>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Distances are taken from pixel centres, hence the half. Pixel (0, 0) lies 31.5 away
            // on both axes, and 2 x 31.5 squared is 1984.5, above 32 squared = 1024, so it is
            // transparent. Alpha is either 0 or 255, which gives the mask a sharp edge.
            const float dx = x + 0.5f - 32, dy = y + 0.5f - 32;
            disc->Set(x, y, {255, 255, 255, static_cast<uint8_t>(dx * dx + dy * dy < 32 * 32 ? 255 : 0)});
        }
    UI::Image* round = Box(c->transform(), kGreen, {200, 200}, {-200, 0});  // 100..300 x 200..400
    round->SetSprite(Sprite::Create("disc", std::shared_ptr<const Pixels>(disc)));
    round->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    // Both children are larger than their masks: red covers 0..400 x 100..500 and blue 450..750 x
    // 150..450. All the black points checked below lie within one of them, so only the masks can
    // keep them dark.
    Box(round->transform(), kRed, {400, 400})->SetSprite(SolidSprite({255, 0, 0, 255}));
    UI::Image* rounded = Box(c->transform(), kGreen, {100, 100}, {200, 0});  // 550..650 x 250..350
    rounded->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
    Box(rounded->transform(), kBlue, {300, 300})->SetSprite(SolidSprite({0, 0, 255, 255}));

    const UiDrawList list = Collect();
    ASSERT_EQ(list.masks().size(), 2u);
    EXPECT_GT(list.masks()[0].shapeCount, 0);
    ASSERT_EQ(list.quads().size(), 2u) << "hidden mask graphics shape the stencil only";

    const Pixels f = Frame();
    EXPECT_EQ(At(f, 200, 300), Color32(255, 0, 0)) << "the disc's middle";
    // The disc is stretched to a radius of 100 about (200, 300). This point is 95 above the centre
    // and inside, while (105, 205) is 95 away on both axes, about 134 in all, and outside.
    EXPECT_EQ(At(f, 200, 395), Color32(255, 0, 0)) << "inside its top edge";
    EXPECT_EQ(At(f, 105, 205), Color32(0, 0, 0)) << "in the square, outside the disc";
    EXPECT_EQ(At(f, 295, 395), Color32(0, 0, 0));
    EXPECT_EQ(At(f, 600, 300), Color32(0, 0, 255));
    EXPECT_EQ(At(f, 552, 300), Color32(0, 0, 255)) << "the rounded square's straight edge";
    EXPECT_EQ(At(f, 551, 251), Color32(0, 0, 0)) << "its rounded-off corner";
    EXPECT_EQ(At(f, 700, 300), Color32(0, 0, 0)) << "outside both";
}

TEST_F(UiDraw, LinearFillsCutTheRectangleAndThePicture) {
    Canvas* c = MakeCanvas("C");
    UI::Image* img = Box(c->transform(), Color::white(), {200, 100});  // 300..500 x 250..350
    img->SetSprite(SolidSprite({255, 255, 255, 255}));
    img->type = ImageType::Filled;
    // A quarter of the 200 x 100 box is 50 px wide or 25 px high, and the origin picks the side it
    // grows from. The uv rectangle is cut by the same share, so the picture is revealed piece by
    // piece and not squeezed. Note that uv is given as position and size, the screen rectangle as
    // its limits.
    struct Case {
        FillMethod method;
        int origin;
        Rect screen, uv;
    } cases[] = {
        {FillMethod::Horizontal, 0, Rect::MinMaxRect(300, 250, 350, 350), Rect(0, 0, 0.25f, 1)},
        {FillMethod::Horizontal, 1, Rect::MinMaxRect(450, 250, 500, 350), Rect(0.75f, 0, 0.25f, 1)},
        {FillMethod::Vertical, 0, Rect::MinMaxRect(300, 250, 500, 275), Rect(0, 0, 1, 0.25f)},
        {FillMethod::Vertical, 1, Rect::MinMaxRect(300, 325, 500, 350), Rect(0, 0.75f, 1, 0.25f)},
    };
    img->SetFillAmount(0.25f);
    for (const Case& k : cases) {
        img->fillMethod = k.method;
        img->fillOrigin = k.origin;
        UiDrawList list = Collect();
        ASSERT_EQ(list.quads().size(), 1u);
        EXPECT_EQ(Bounds(list.quads()[0]), k.screen) << static_cast<int>(k.method) << "/" << k.origin;
        EXPECT_EQ(list.quads()[0].uv, k.uv);
    }
    img->SetFillAmount(0);
    EXPECT_TRUE(Collect().empty()) << "an empty bar draws nothing";
}

TEST_F(UiDraw, RadialFillCoversTheSweptPartOnly) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* c = MakeCanvas("C");
    UI::Image* img = Box(c->transform(), kRed, {200, 200});  // centre (400, 300)
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    // Points 50 px from the centre in each quadrant.
    const Vector2 bl{350, 250}, tl{350, 350}, tr{450, 350}, br{450, 250};
    // To trace a row: 0.75 from the right, clockwise, sweeps three quarter turns through the
    // bottom right, bottom left and top left, and stops at the top. Only the top right stays dark.
    struct Case {
        float amount;
        int origin;  // bottom, left, top, right
        bool clockwise;
        bool bl, tl, tr, br;
    } cases[] = {
        {0.25f, 0, true, true, false, false, false},   // bottom, clockwise: through the left
        {0.25f, 0, false, false, false, false, true},  // bottom, counter-clockwise: through the right
        {0.5f, 2, true, false, false, true, true},     // top, clockwise: the right half
        {0.75f, 3, true, true, true, false, true},     // right, clockwise: all but the top-right
        {1.0f, 1, true, true, true, true, true},
    };
    for (const Case& k : cases) {
        img->SetFillAmount(k.amount);
        img->fillOrigin = k.origin;
        img->fillClockwise = k.clockwise;
        Pixels f = Frame();
        auto lit = [&](Vector2 p) { return At(f, p.x, p.y) == Color32(255, 0, 0); };
        const std::string what =
            std::to_string(k.amount) + " from " + std::to_string(k.origin) + (k.clockwise ? " cw" : " ccw");
        EXPECT_EQ(lit(bl), k.bl) << what;
        EXPECT_EQ(lit(tl), k.tl) << what;
        EXPECT_EQ(lit(tr), k.tr) << what;
        EXPECT_EQ(lit(br), k.br) << what;
    }
}

TEST_F(UiDraw, TextDrawsItsGlyphsAlignedInItsRectangleWithInlineSprites) {
    if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
    Canvas* c = MakeCanvas("C");
    auto* rt = MakeRect("Label", c->transform(), {400, 100});  // 200..600 x 250..350
    Text* text = Add<Text>(rt);
    text->SetText("Hello");
    text->SetFontSize(30);
    text->alignment = TextAlignment::Center;
    UiDrawList list = Collect();
    ASSERT_EQ(list.quads().size(), 5u) << "one quad per glyph";
    for (const UiQuad& q : list.quads()) {
        ASSERT_TRUE(q.image);
        EXPECT_GT(q.image->CountVisible(), 0u);
    }
    // Unites the bounds of the quads from up to, but not including, to. The range must not be
    // empty, because the first quad is read before the loop to seed the result.
    const auto unionOf = [&](const UiDrawList& l, size_t from, size_t to) {
        Rect u = Bounds(l.quads()[from]);
        for (size_t i = from + 1; i < to; ++i) {
            const Rect b = Bounds(l.quads()[i]);
            u = Rect::MinMaxRect(std::min(u.xMin(), b.xMin()), std::min(u.yMin(), b.yMin()),
                                 std::max(u.xMax(), b.xMax()), std::max(u.yMax(), b.yMax()));
        }
        return u;
    };
    const Rect centred = unionOf(list, 0, 5);
    // The ink is measured, not the line box or the advance widths, so the centre is only expected
    // within a pixel or two of (400, 300).
    EXPECT_NEAR(centred.center().y, 300, 1.0f);
    EXPECT_NEAR(centred.center().x, 400, 2.0f);
    EXPECT_LT(Bounds(list.quads()[0]).xMin(), Bounds(list.quads()[1]).xMin()) << "in reading order";

    text->alignment = TextAlignment::TopLeft;
    list = Collect();
    const Rect top = unionOf(list, 0, list.quads().size());
    EXPECT_NEAR(top.yMax(), 350, 0.01f);
    EXPECT_NEAR(top.xMin(), 200, 1.0f);
    Pixels f = Frame();
    bool inkLeft = false, inkRight = false;
    // Only the upper half of the label is scanned, where top-aligned text lies. Any pixel that is
    // not pure black counts as ink, so the soft edges of the glyphs count too.
    for (int x = 200; x < 600; ++x)
        for (int y = 300; y < 350; ++y) {
            if (At(f, static_cast<float>(x), static_cast<float>(y)) == Color32(0, 0, 0)) continue;
            (x < 400 ? inkLeft : inkRight) = true;
        }
    EXPECT_TRUE(inkLeft);
    EXPECT_FALSE(inkRight) << "a short left-aligned word stays on the left";

    text->SetText("<color=#00ff00>Go</color> <sprite name=\"coin\">");
    list = Collect();
    ASSERT_EQ(list.quads().size(), 3u) << "two glyphs (the blank draws nothing) and the inline icon";
    const Rect icon = Bounds(list.quads()[2]);
    EXPECT_GT(icon.xMin(), Bounds(list.quads()[1]).xMax()) << "the icon follows the word";
    EXPECT_NEAR(icon.width, icon.height, 0.01f);
    // The coloured run keeps its colour, on the screen as well.
    EXPECT_EQ(Color32(list.quads()[0].color), Color32(0, 255, 0));
    f = Frame();
    bool green = false;
    const Rect g = Bounds(list.quads()[0]);
    // Soft glyph edges blend with the black background, so one nearly pure green pixel within the
    // first glyph's bounds is enough, and the scan stops there.
    for (float x = g.xMin(); x < g.xMax() && !green; ++x)
        for (float y = g.yMin(); y < g.yMax() && !green; ++y) {
            const Color32 p = At(f, x, y);
            green = p.g > 200 && p.r < 50 && p.b < 50;
        }
    EXPECT_TRUE(green);
}

TEST_F(UiDraw, GlyphsFollowThePixelDensityAndTheLabelIsLaidOutOnlyWhenItChanges) {
    Canvas* c = MakeCanvas("C");
    Text* text = Add<Text>(MakeRect("Label", c->transform(), {300, 60}));
    text->SetText("Score");
    int builds = 0;
    // The listener is called when the label's mesh is built, so the counter tells a fresh layout
    // from a reused one. The expected count goes from 1 to 2 with the new pixel scale and to 3
    // with the new text.
    text->SetMeshListener([&](const TextMesh&) { ++builds; });
    UiDrawList once, again, dense;
    CanvasDrawer::Collect(once);
    CanvasDrawer::Collect(again);
    EXPECT_EQ(builds, 1) << "an unchanged label is not laid out again";
    ASSERT_EQ(once.quads().size(), 5u);
    EXPECT_EQ(once.quads()[0].image, again.quads()[0].image);
    text->SetColor({1, 1, 1, 0.5f});
    CanvasDrawer::Collect(again);
    EXPECT_EQ(builds, 1) << "nor for a new alpha";
    // The scale belongs to the list, not to the label. Glyph pictures become about twice as high,
    // give or take 2 px of rounding, while the quads keep their logical positions.
    dense.SetPixelScale(2);
    CanvasDrawer::Collect(dense);
    EXPECT_EQ(builds, 2);
    ASSERT_EQ(dense.quads().size(), 5u);
    EXPECT_NEAR(dense.quads()[0].image->Height(), once.quads()[0].image->Height() * 2, 2);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(Bounds(dense.quads()[i]).xMin(), Bounds(once.quads()[i]).xMin(), 1.0f)
            << "the same place on the logical screen";
    text->SetText("Score 2");
    // This list has the default scale again, so its glyphs must match those of the first list even
    // though a denser set was made in between. The blank adds no quad: five letters and one digit
    // make six.
    UiDrawList changed;
    CanvasDrawer::Collect(changed);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(changed.quads().size(), 6u);
    // Glyphs are rasterised once per font and size: the new text shares them.
    EXPECT_EQ(changed.quads()[0].image, once.quads()[0].image);
}

TEST_F(UiDraw, AnOutlineDrawsTheGlyphsShiftedBehindTheLabelInItsColour) {
    Canvas* c = MakeCanvas("C");
    Text* text = Add<Text>(MakeRect("Label", c->transform(), {300, 60}));
    text->SetText("Hi");
    text->SetColor({1, 1, 1, 0.5f});
    auto* outline = text->gameObject()->AddComponent<UI::Outline>();
    outline->effectColor = {1, 0, 0, 1};
    outline->effectDistance = {2, -3};
    UiDrawList list = Collect();
    // The copies come first so that the label covers them. Quads 0, 2, 4 and 6 are the shifted
    // copies of the first glyph, and quad 8 is that glyph itself, which is why the loop below
    // steps by two.
    ASSERT_EQ(list.quads().size(), 10u) << "four shifted copies of two glyphs, then the glyphs";
    const Rect glyph = Bounds(list.quads()[8]);
    EXPECT_EQ(Color32(list.quads()[8].color).r, 255);
    bool seen[4] = {};
    for (size_t i = 0; i < 8; i += 2) {
        const Rect copy = Bounds(list.quads()[i]);
        const float dx = copy.xMin() - glyph.xMin(), dy = copy.yMin() - glyph.yMin();
        EXPECT_NEAR(std::abs(dx), 2, 0.01f);
        EXPECT_NEAR(std::abs(dy), 3, 0.01f);
        // Each corner gets its own slot: a shift to the right adds 1 and a shift up adds 2. So (2,
        // -3) marks slot 1 and (-2, 3) marks slot 2, and a corner drawn twice would leave another
        // slot empty.
        seen[(dx > 0 ? 1 : 0) + (dy > 0 ? 2 : 0)] = true;
        const Color q = list.quads()[i].color;
        EXPECT_FLOAT_EQ(q.g, 0);
        EXPECT_NEAR(q.a, 0.5f, 0.01f) << "the label's alpha fades its outline";
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]) << "one copy to each corner";

    // Two quads remain, one for each glyph of the label, so the copies go with the component.
    outline->SetEnabled(false);
    EXPECT_EQ(Collect().quads().size(), 2u);
}

TEST_F(UiDraw, HiddenThingsDrawNothing) {
    // Each box is kept out for a different reason: an inactive object, a disabled component, zero
    // alpha, and a place around x = 2400 on a screen 800 wide. A single quad in the list means one
    // of these checks no longer holds.
    Canvas* c = MakeCanvas("C");
    UI::Image* off = Box(c->transform(), kRed);
    off->gameObject()->SetActive(false);
    UI::Image* disabled = Box(c->transform(), kRed);
    disabled->SetEnabled(false);
    Box(c->transform(), Color{1, 0, 0, 0});
    Box(c->transform(), kRed, {50, 50}, {2000, 0});  // off screen
    EXPECT_TRUE(Collect().empty());
}

}  // namespace
