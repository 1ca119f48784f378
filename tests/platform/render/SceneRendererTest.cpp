/*
 * Draws small worlds into an in-memory picture and checks single pixels and the frame counters
 * against values worked out by hand. A test builds cameras, shapes, sprites or UI sources and asks
 * the fixture to draw; that call refreshes the shared picture and counters, so further pixels and
 * counts must be read after it. World and screen coordinates run up from the bottom while picture
 * rows run down from the top, hence flips such as 95 - y. Tests that go through several worlds
 * reset the application and set the resolution again between them. The headless screenshot test
 * goes another way: it installs its own backend and reads the picture back from a PNG.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/SystemInfo.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Png.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/UiDrawList.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/render/GlbTestSupport.h"
#include "tests/platform/storage/StorageTestDir.h"

using namespace Platform;

namespace {
// About (26, 51, 77) in bytes. It is neither black nor a colour given to a shape, so a missed draw
// or a missing camera shows up as a different pixel.
constexpr Color kSky{0.1f, 0.2f, 0.3f, 1.0f};

// Holds one renderer, one picture and the counters of the last draw, with helpers that build a
// world in a line or two. GoogleTest makes a fresh fixture for each test, so nothing in these
// fields passes from one test to the next.
class SceneRendering : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The skip returns from here and the test body does not run, but TearDown still does. The
        // base set-up therefore comes first, so that its tear-down has something to undo.
        if (!SceneRenderer::Available()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here";
        // The logical screen and the picture have the same size, so one screen unit is one pixel.
        // Tests that convert positions without scaling rely on this.
        Screen::SetResolution(54, 96, false);
        frame = Image(54, 96);
    }
    void TearDown() override {
        // The registered sources are locals of the test bodies and no longer exist at this point,
        // so their pointers are dropped before the engine is torn down.
        UiDrawSources::Clear();
        EngineFixture::TearDown();
    }
    // With no angles given the camera looks along +z, so a camera at z = -5 sees the origin in the
    // middle of the picture, five units away.
    Camera* MakeCamera(Vector3 pos, Vector3 euler = {}) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->SetBackgroundColor(kSky);
        return cam;
    }
    MeshRenderer* MakeShape(PrimitiveShape shape, Vector3 pos, Color color) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition(pos);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->SetShape(shape);
        mr->SetColor(color);
        // An unlit shape shows its plain colour, which lets tests compare pixels exactly. Lighting
        // and shadow tests switch this back on for the shapes they need.
        mr->SetLit(false);
        return mr;
    }
    // Renders a whole new frame on each call, then returns one pixel, with y counted from the top
    // row. To look at more pixels of the same frame, use frame.At instead of drawing again.
    Color32 Draw(int x, int y) {
        stats = scene.Draw(frame);
        return frame.At(x, y);
    }
    // The middle of a 54 x 96 picture only. A test that swaps in a larger picture has to work out
    // its own pixels.
    Color32 Centre() { return Draw(27, 48); }
    static Color32 Sky() { return Color32(kSky); }

    // The same renderer serves all draws of a test, so whatever it keeps between frames carries
    // over. The tests that draw two rounds depend on that.
    SceneRenderer scene;
    // Its size decides how many pixels are drawn and may differ from the logical screen, as in the
    // shadow test.
    Image frame;
    // Overwritten by each draw, so a count belongs to the latest frame and not to the whole test.
    FrameStats stats;
};

TEST_F(SceneRendering, EveryShapeShowsWhereTheCameraLooksAndNothingElse) {
    struct Case {
        PrimitiveShape shape;
        Vector3 camera, euler;
    };
    // The plane lies flat, so it is viewed from ten units above with the camera pitched 90 degrees
    // down. The other shapes are viewed from the front.
    const Case cases[] = {
        {PrimitiveShape::Box, {0, 0, -5}, {}},           {PrimitiveShape::Sphere, {0, 0, -5}, {}},
        {PrimitiveShape::Capsule, {0, 0, -5}, {}},       {PrimitiveShape::Cylinder, {0, 0, -5}, {}},
        {PrimitiveShape::Plane, {0, 10, 0}, {90, 0, 0}}, {PrimitiveShape::Quad, {0, 0, -5}, {}},
    };
    for (const Case& c : cases) {
        // Without the reset, the shape and camera of the previous case would still be in the world
        // and could colour the centre pixel.
        Application::ResetForTests();
        Screen::SetResolution(54, 96, false);
        Camera* cam = MakeCamera(c.camera, c.euler);
        MakeShape(c.shape, {}, Color::red());
        EXPECT_EQ(Centre(), Color32(255, 0, 0)) << "shape " << static_cast<int>(c.shape);
        EXPECT_EQ(frame.At(0, 0), Sky()) << "corner stays clear, shape " << static_cast<int>(c.shape);
        // Turned around, the camera sees only its clear colour.
        cam->transform()->SetEulerAngles(c.euler + Vector3{0, 180, 0});
        // A half turn about y leaves a camera that looks straight down still looking down, so for
        // the plane the pitch is reversed to look up instead.
        if (c.shape == PrimitiveShape::Plane) cam->transform()->SetEulerAngles({-90, 0, 0});
        EXPECT_EQ(Centre(), Sky()) << "behind the camera, shape " << static_cast<int>(c.shape);
    }
}

TEST_F(SceneRendering, NearerShapeWinsWhateverTheOrderTheyWereMadeIn) {
    // Both creation orders are needed: with just one, a renderer that ignored depth and let the
    // last shape drawn win could still pass.
    for (bool nearFirst : {true, false}) {
        Application::ResetForTests();
        Screen::SetResolution(54, 96, false);
        MakeCamera({0, 0, -5});
        if (nearFirst) MakeShape(PrimitiveShape::Box, {0, 0, -1}, Color::green());
        MakeShape(PrimitiveShape::Box, {0, 0, 2}, Color::red());
        if (!nearFirst) MakeShape(PrimitiveShape::Box, {0, 0, -1}, Color::green());
        EXPECT_EQ(Centre(), Color32(0, 255, 0)) << "near made first: " << nearFirst;
    }
}

TEST_F(SceneRendering, SeeThroughShapesBlendOverSolidOnesBehindThem) {
    MakeCamera({0, 0, -5});
    // Drawn in creation order, this box would blend with the sky and the red would be missing. It
    // has to wait until the solid box is down: half of blue over red gives 0.5 * 255, about 128,
    // in both channels.
    MakeShape(PrimitiveShape::Box, {0, 0, -1}, Color{0, 0, 1, 0.5f});  // in front, made first
    MakeShape(PrimitiveShape::Box, {0, 0, 2}, Color::red());
    const Color32 c = Centre();
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.b, 128, 3);
    // Behind a solid shape, a see-through one does not show at all.
    Application::ResetForTests();
    Screen::SetResolution(54, 96, false);
    MakeCamera({0, 0, -5});
    MakeShape(PrimitiveShape::Box, {0, 0, -1}, Color::red());
    // The red box fills the depth buffer in front of this one, so the depth test must reject the
    // see-through pixels even though they are drawn later.
    MakeShape(PrimitiveShape::Box, {0, 0, 2}, Color{0, 0, 1, 0.5f});
    EXPECT_EQ(Centre(), Color32(255, 0, 0));
}

TEST_F(SceneRendering, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera({0, 0, -5});
    cam->SetOrthographic(true);
    // 96 rows over 4 units make 24 pixels a unit, so the box reaches 12 rows either side of row
    // 48, from about 36 to 60. Row 40 is inside it, rows 30 and 66 are outside.
    cam->SetOrthographicSize(2.0f);  // 4 units tall: a 1-unit box covers the middle quarter
    MakeShape(PrimitiveShape::Box, {}, Color::red());
    EXPECT_EQ(Draw(27, 48), Color32(255, 0, 0));
    EXPECT_EQ(frame.At(27, 40), Color32(255, 0, 0));
    EXPECT_EQ(frame.At(27, 30), Sky());
    EXPECT_EQ(frame.At(27, 66), Sky());
    // A shape whose centre is off screen but whose edge is on it still shows (no over-eager culling).
    Application::ResetForTests();
    Screen::SetResolution(54, 96, false);
    // The reset ended the earlier world, so the pointer must be taken again before the camera is
    // used.
    cam = MakeCamera({0, 0, -5});
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(2.0f);  // 1.125 units either side of the middle
    // The box spans x from 1.0 to 2.0 and the view ends at 1.125, so just a strip of about three
    // columns shows. Column 53 lies in it, at about x = 1.10. Culling by the centre alone would
    // lose the box.
    MakeShape(PrimitiveShape::Box, {1.5f, 0, 0}, Color::red());
    EXPECT_EQ(Draw(53, 48), Color32(255, 0, 0));
    cam->SetOrthographic(false);
    cam->transform()->SetPosition({0, 0, -2});
    // The same check in perspective: the centre at -0.9 is outside the view, but with a radius of
    // 0.5 the sphere reaches in to about -0.4.
    MakeShape(PrimitiveShape::Sphere, {-0.9f, 0, 0},
              Color::green());  // the view is 0.65 wide either side here
    EXPECT_EQ(Draw(0, 48), Color32(0, 255, 0));
}

TEST_F(SceneRendering, ShapesCutByTheNearPlaneAndFarOffScreenDrawSafely) {
    MakeCamera({0, 0, 0});
    // A huge box around and far past the camera: its faces cross the near plane and the screen edges.
    MeshRenderer* big = MakeShape(PrimitiveShape::Box, {0, 0, 40}, Color::red());
    // The depth of 81 around z = 40 puts the faces at -0.5 and 80.5, so the camera at 0 is inside.
    // Faces seen from within are culled, which is why the sky shows.
    big->transform()->SetLocalScale({1000, 1000, 81});
    MakeShape(PrimitiveShape::Sphere, {0, 0, -3}, Color::green());  // behind the camera
    EXPECT_EQ(Centre(), Sky()) << "inside the box its faces point away";
    // Moving the box by one unit puts its near face at z = 0.5, facing the camera. It is 1000
    // units wide, so it has to be clipped at the screen edges and still fill the corner pixel.
    big->transform()->SetPosition({0, 0, 41});  // now its near face is just in front of the camera
    EXPECT_EQ(Centre(), Color32(255, 0, 0));
    EXPECT_EQ(frame.At(0, 0), Color32(255, 0, 0));
}

TEST_F(SceneRendering, LightShadesFacesByTheirAngleToIt) {
    MakeCamera({0, 0, -5});
    MeshRenderer* box = MakeShape(PrimitiveShape::Box, {}, Color::white());
    box->SetLit(true);
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles({0, 0, 0});  // shining along +z, straight onto the front face
    const Color32 lit = Centre();
    // The light now travels along -z and reaches the front face from behind. The result must be
    // darker than half but not black, because the ambient part does not depend on the angle.
    sun->transform()->SetEulerAngles({0, 180, 0});  // from behind: only the ambient part
    const Color32 dark = Centre();
    EXPECT_EQ(lit.r, 255);
    EXPECT_LT(dark.r, 128);
    EXPECT_GT(dark.r, 0);
}

// A tall box on the ground, the sun low from the left: its shadow falls to its right, reaching
// its foot; the ground in the open and the box's own sunlit top are untouched by it.
TEST_F(SceneRendering, TheSunCastsShadowsFromLitSolidsOntoTheGround) {
    // Four times the logical 54 x 96 in each direction, which gives the shadow edges enough pixels
    // to probe. Screen points stay in logical units, so the lookup below has to scale them.
    frame = Image(216, 384);
    Camera* cam = MakeCamera({0, 9, -9}, {45, 0, 0});
    MeshRenderer* ground = MakeShape(PrimitiveShape::Plane, {}, Color::white());
    ground->SetLit(true);
    ground->transform()->SetLocalScale({2, 1, 2});
    MeshRenderer* tower = MakeShape(PrimitiveShape::Box, {0, 1.5f, 0}, Color::white());
    tower->SetLit(true);
    tower->transform()->SetLocalScale({1, 3, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    // The light drops sin 50 and moves cos 50 sideways, so a tower 3 high throws a shadow about 3
    // * 0.84 = 2.5 long. From the tower's side at x = 0.5 it reaches about x = 3, which puts the
    // probes at 0.75 and 2.0 inside it.
    sun->transform()->SetEulerAngles({50, 90, 0});  // travelling down and toward +x
    // Finds the pixel where a world point lands and draws a new frame to read it, so the counters
    // are fresh after each probe and changes made to the scene in between take effect.
    const auto at = [&](Vector3 p) {
        const Vector3 s = cam->WorldToScreenPoint(p);
        // Screen points run up from the bottom at the logical size; the picture's rows run down.
        const int x = static_cast<int>(s.x / Screen::width() * frame.Width());
        const int y = frame.Height() - 1 - static_cast<int>(s.y / Screen::height() * frame.Height());
        return Draw(x, y);
    };
    const Color32 open = at({-2.5f, 0, -1});
    const Color32 shade = at({2.0f, 0, 0});
    const Color32 foot = at({0.75f, 0, 0});
    // The top faces straight up like the ground, so both meet the sun at the same angle and must
    // come out equally bright. A darker top would mean the tower shadows itself.
    const Color32 top = at({0, 3, 0});
    EXPECT_GT(open.r, 200) << "the ground in the sun";
    EXPECT_LT(shade.r, open.r * 0.6f) << "in the tower's shadow only the ambient light is left";
    EXPECT_GT(shade.r, open.r * 0.35f);
    EXPECT_LT(foot.r, open.r * 0.6f) << "the shadow starts at the tower's foot";
    EXPECT_NEAR(top.r, open.r, 2) << "a sunlit face does not shadow itself";
    EXPECT_GT(stats.shadowCasters, 0);

    // A marker (unlit) casts nothing.
    tower->SetLit(false);
    EXPECT_NEAR(at({2.0f, 0, 0}).r, open.r, 2);
    EXPECT_EQ(stats.shadowCasters, 0);
}

TEST_F(SceneRendering, NoCameraClearsToBlackAndDisabledRenderersDoNotDraw) {
    // Made before there is a camera, to show that a shape alone leaves the picture at the
    // no-camera colour. The same box is then hidden in two ways, by disabling its component and by
    // deactivating its object, and must come back after both.
    MeshRenderer* box = MakeShape(PrimitiveShape::Box, {}, Color::red());
    EXPECT_EQ(Centre(), SceneRenderer::kNoCameraColor);
    MakeCamera({0, 0, -5});
    box->SetEnabled(false);
    EXPECT_EQ(Centre(), Sky());
    box->SetEnabled(true);
    box->gameObject()->SetActive(false);
    EXPECT_EQ(Centre(), Sky());
    box->gameObject()->SetActive(true);
    EXPECT_EQ(Centre(), Color32(255, 0, 0));
}

TEST_F(SceneRendering, CameraScreenPointsRoundTripAndMatchWherePixelsLand) {
    Camera* cam = MakeCamera({1, 2, -5}, {10, 20, 0});
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1.5f, -0.5f, 3}, Vector3{-2, 3, 10}}) {
            // The z of the screen point carries the depth, and the whole point is passed back.
            // Without that depth, a pixel position would fix only a ray and not one place in the
            // world.
            const Vector3 s = cam->WorldToScreenPoint(p);
            const Vector3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            EXPECT_NEAR(back.z, p.z, 1e-3f);
        }
    }
    cam->SetOrthographic(false);
    cam->transform()->SetPositionAndRotation({0, 0, -5}, Quaternion::identity());
    MeshRenderer* box = MakeShape(PrimitiveShape::Box, {1, 1.5f, 0}, Color::red());
    box->transform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    // Probes the centre of the box's front face: the box is 0.2 deep around z = 0, so that face is
    // at -0.1. The box covers only a few pixels, so an error in the projection of a few pixels
    // would miss it.
    const Vector3 s = cam->WorldToScreenPoint({1, 1.5f, -0.1f});
    // Screen points are bottom-up, the frame's rows top-down.
    EXPECT_EQ(Draw(static_cast<int>(s.x), 96 - 1 - static_cast<int>(s.y)), Color32(255, 0, 0));
    const Ray ray = cam->ScreenPointToRay({27, 48, 0});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-3f);
}

// Fills the bottom-left quarter of the 54 x 96 screen with one colour. No clip means the whole
// quad shows. The list of sources holds a pointer to this object, so it must outlive the draws
// that use it.
class TestUi : public IUiDrawSource {
public:
    explicit TestUi(int order, Color c, std::optional<Rect> clip = std::nullopt)
        : _order(order), _c(c), _clip(clip) {}
    void CollectUi(UiDrawList& list) override { list.AddRect({0, 0, 27, 48}, _c, _clip); }
    // A higher number is drawn later and so ends up on top, whatever order the sources were
    // registered in.
    int UiSortOrder() const override { return _order; }

private:
    int _order;
    Color _c;
    std::optional<Rect> _clip;
};

TEST_F(SceneRendering, UiQuadsDrawOnTopInSortOrderWithScreenOriginBottomLeft) {
    MakeCamera({0, 0, -5});
    MakeShape(PrimitiveShape::Box, {0, 0, 0}, Color::red());
    TestUi top(5, Color::green()), under(1, Color::blue());
    // The source that belongs on top is registered first on purpose, so drawing in registration
    // order would leave blue on top and fail.
    UiDrawSources::Add(&top);
    UiDrawSources::Add(&under);
    EXPECT_EQ(Draw(5, 90), Color32(0, 255, 0)) << "bottom-left quarter, the higher order on top";
    EXPECT_EQ(frame.At(5, 5), Sky()) << "the top-left stays clear";
    EXPECT_EQ(stats.uiQuads, 2);
    UiDrawSources::Clear();
    TestUi clipped(0, Color::green(), Rect{0, 0, 10, 10});
    UiDrawSources::Add(&clipped);
    // Row 90 is screen height 5, inside the 10 x 10 clip. Column 20 is past its right side, and
    // row 80, at height 15, is above it.
    EXPECT_EQ(Draw(5, 90), Color32(0, 255, 0));
    EXPECT_EQ(frame.At(20, 90), Sky()) << "outside the clip rectangle";
    EXPECT_EQ(frame.At(5, 80), Sky());
}

TEST_F(SceneRendering, SpriteWithoutAPictureShowsItsGeneratedIcon) {
    MakeCamera({0, 0, -5});
    GameObject* go = GameObject::Create("Gem");
    auto* sr = go->AddComponent<SpriteRenderer>();
    // Names a picture that does not exist, so the sprite has to supply an image and a size of its
    // own. The icon's look is left open: the test asks only that the centre is not sky.
    sr->SetSprite("Icons/NoSuchSpriteAnywhere");
    ASSERT_TRUE(sr->image());
    EXPECT_GT(sr->size().x, 0.0f);
    EXPECT_NE(Centre(), Sky());
    sr->SetFlipX(true);  // seen from behind or flipped it still shows
    go->transform()->SetEulerAngles({0, 180, 0});
    EXPECT_NE(Centre(), Sky());
}

TEST_F(SceneRendering, SpritesStandAtTheirPlaceTestedAgainstSolidsAndBlendedFarToNear) {
    // A 10 x 10 picture at 10 pixels a unit: a one-unit square.
    auto sprite = [](Vector3 at, std::shared_ptr<const Image> picture, int order = 0) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSpriteImage(std::move(picture));
        sr->SetPixelsPerUnit(10);
        sr->SetSortingOrder(order);
        return sr;
    };
    auto solid = [](Color32 c) { return std::make_shared<const Image>(10, 10, c); };
    auto reset = [] {
        Application::ResetForTests();
        Screen::SetResolution(54, 96, false);
    };

    // Where the camera sees its place, and nowhere else.
    Camera* cam = MakeCamera({0, 0, -5});
    sprite({1.2f, 0.8f, 0}, solid({255, 0, 0, 255}));
    const Vector3 at = cam->WorldToScreenPoint({1.2f, 0.8f, 0});
    EXPECT_EQ(Draw(static_cast<int>(at.x), 95 - static_cast<int>(at.y)), Color32(255, 0, 0));
    EXPECT_EQ(frame.At(27, 48), Sky());
    // One unit is about 17 pixels at this distance, so the sprite reaches roughly 8 rows from its
    // centre, and 20 rows further down must be clear.
    EXPECT_EQ(frame.At(static_cast<int>(at.x), 95 - static_cast<int>(at.y) + 20), Sky());
    EXPECT_EQ(stats.sprites, 1);

    // Depth-tested against solid shapes, whatever the order they were made in; two see-through
    // sprites blend far to near unless a sorting order puts one later.
    struct Case {
        const char* what;
        float spriteZ, otherZ;
        bool otherIsBox;
        int farOrder;
        bool redWins;
    };
    const Case cases[] = {
        {"sprite behind a box", 2, -1, true, 0, false},
        {"sprite before a box", -1, 2, true, 0, true},
        {"see-through sprite nearer", -1, 1, false, 0, true},
        {"see-through sprite farther", 1, -1, false, 0, false},
        {"farther but sorted later", 1, -1, false, 1, true},
    };
    for (const Case& c : cases) {
        reset();
        MakeCamera({0, 0, -5});
        // Against a box the sprite is opaque, so depth alone decides the colour. Against another
        // sprite both are half see-through, and the one drawn last gives the stronger channel: red
        // over green comes to about 134 red and 77 green.
        const Color32 red = c.otherIsBox ? Color32(255, 0, 0, 255) : Color32(255, 0, 0, 128);
        auto* mine = sprite({0, 0, c.spriteZ}, solid(red));
        if (c.otherIsBox) {
            MakeShape(PrimitiveShape::Box, {0, 0, c.otherZ}, Color::green());
        } else {
            // Created after the red sprite, so in the case where red is nearer, drawing in
            // creation order would put green on top. In the last case the farther red sprite gets
            // order 1, which outranks distance and brings it to the front.
            auto* other = sprite({0, 0, c.otherZ}, solid({0, 255, 0, 128}));
            // The order goes to whichever stands farther.
            (c.spriteZ > c.otherZ ? mine : other)->SetSortingOrder(c.farOrder);
        }
        const Color32 seen = Centre();
        EXPECT_EQ(seen.r > seen.g, c.redWins) << c.what << ": " << int(seen.r) << "," << int(seen.g);
        EXPECT_GT(std::max(seen.r, seen.g), 100) << c.what;
    }

    // Tint and flip: a picture red on its left, blue on its right.
    reset();
    MakeCamera({0, 0, -5});
    auto halves = std::make_shared<Image>(10, 10, Color32(255, 0, 0, 255));
    // Repaints columns 5 to 9 blue. The sprite is about 17 pixels wide around column 27, so column
    // 22 samples its left half and column 32 its right half.
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) halves->Set(x, y, Color32(0, 0, 255, 255));
    auto* sr = sprite({0, 0, 0}, halves);
    EXPECT_EQ(Draw(22, 48), Color32(255, 0, 0)) << "left half";
    EXPECT_EQ(frame.At(32, 48), Color32(0, 0, 255)) << "right half";
    sr->SetFlipX(true);
    EXPECT_EQ(Draw(22, 48), Color32(0, 0, 255)) << "flipped";
    sr->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    const Color32 tinted = Draw(22, 48);
    EXPECT_NEAR(tinted.b, 128, 3) << "the colour multiplies the picture";
    sr->gameObject()->SetActive(false);
    EXPECT_EQ(Draw(22, 48), Sky());
    EXPECT_EQ(stats.sprites, 0);
}

TEST_F(SceneRendering, ParticlesAreSeededDeterministicAndVisible) {
    MakeCamera({0, 0, -5});
    auto run = [&] {
        GameObject* go = GameObject::Create("Sparks");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetStartColor(Color::yellow());
        ps->SetEmissionRate(100);
        // Ten steps of 0.05 make half a second, which at 100 particles a second is about 50. The
        // steps are the same in both runs, so the two systems can be compared particle for
        // particle.
        for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
        return ps;
    };
    ParticleSystem* a = run();
    ParticleSystem* b = run();
    ASSERT_GT(a->particleCount(), 10);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    EXPECT_EQ(a->particles().back().position, b->particles().back().position);
    // Called for the frame and counters it leaves behind; the returned pixel does not matter,
    // since particles need not cover the centre.
    Centre();
    EXPECT_GT(stats.triangles, 0);
    size_t yellowish = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 54; ++x)
            if (frame.At(x, y).r > 150 && frame.At(x, y).b < 100) ++yellowish;
    EXPECT_GT(yellowish, 0u);
    a->Stop();
    b->Stop();
    // Two more seconds without emission. This must be longer than the remaining life of the
    // particles, or the count would not reach zero.
    for (int i = 0; i < 40; ++i) {
        a->Simulate(0.05f);
        b->Simulate(0.05f);
    }
    EXPECT_EQ(a->particleCount(), 0);
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(SceneRendering, HeadlessScreenshotIsThePngOfTheCurrentWorld) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // files. Leftovers are removed first, so an old picture cannot satisfy the checks.
    const auto dir = std::filesystem::temp_directory_path() / ("moorvale_shot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto owned = std::make_unique<NullRenderer>(54, 96, 2.0f);
    // The backend takes ownership in the move below, so this plain pointer is kept for the calls
    // that follow. It is valid only while that backend stays installed.
    NullRenderer* r = owned.get();
    Application::SetBackend(std::move(owned));
    MakeCamera({0, 0, -5});
    MakeShape(PrimitiveShape::Box, {}, Color::red());
    Frames(3);
    EXPECT_EQ(r->framesDrawn(), 0) << "headless frames draw nothing until asked";
    ASSERT_EQ(IRenderer::Current(), r);
    // The shots folder was not created by the test, so saving has to make it as well. The scale of
    // 2 turns 54 x 96 into 108 x 192, which moves the centre to (54, 96).
    ASSERT_TRUE(r->SaveScreenshot(dir / "shots" / "frame.png"));
    auto png = Png::Load(dir / "shots" / "frame.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->Width(), 108);
    EXPECT_EQ(png->Height(), 192);
    EXPECT_EQ(png->At(54, 96), Color32(255, 0, 0));
    EXPECT_EQ(png->At(1, 1), Sky());
    EXPECT_FALSE(r->SaveScreenshot(dir / "shots" / "")) << "no file name";
    std::filesystem::remove_all(dir);
}

TEST_F(SceneRendering, SolidShapesOfOneKindDrawInOneCallWhateverTheirTransforms) {
    MakeCamera({0, 0, -12});
    // Forty boxes, some mirrored (which turns their winding round), and one sphere.
    for (int i = 0; i < 40; ++i) {
        MeshRenderer* b = MakeShape(PrimitiveShape::Box, {-4.0f + (i % 8), -2.0f + (i / 8), 0}, Color::red());
        // One negative axis reverses the winding, so the twenty odd-numbered boxes need the
        // opposite culling and cannot share a call with the other twenty. With the sphere that
        // makes 41 shapes in three calls.
        b->transform()->SetLocalScale({i % 2 ? -0.5f : 0.5f, 0.5f, 0.5f});
    }
    MakeShape(PrimitiveShape::Sphere, {0, 3.5f, 0}, Color::green());
    Centre();
    EXPECT_EQ(stats.shapes, 41);
    EXPECT_EQ(stats.drawCalls, 3) << "plain boxes, mirrored boxes, the sphere";
    // A mirrored box still shows its front faces, not its inside.
    Application::ResetForTests();
    Screen::SetResolution(54, 96, false);
    MakeCamera({0, 0, -5});
    MeshRenderer* box = MakeShape(PrimitiveShape::Box, {}, Color::white());
    box->SetLit(true);
    // If the winding were not allowed for, the near face would be culled and the inside of the far
    // one would show, with its normal turned from the light and too dark to reach 255.
    box->transform()->SetLocalScale({-1, 1, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    EXPECT_EQ(Centre().r, 255) << "lit face on, as an unmirrored box would be";
}

TEST_F(SceneRendering, ModelsShowTheirOwnColoursTintedOnlyWhereMarkedAndOneCallDrawsThemAll) {
    StorageTestDir dir;
    // The content folder is global and is put back at the end. The checks in between are EXPECTs,
    // which carry on after a failure; an ASSERT would return early and leave the test folder set.
    const auto previous = Paths::ContentDir();
    Paths::SetContentDir(dir.path());
    // A model loaded earlier from another folder must not answer for a name used here. The cache
    // is cleared again at the end for the same reason.
    Model::ClearCache();
    // Two unit squares facing the camera (-z), written as an exporter would (x mirrored): the one
    // that ends on the left is marked for tinting, the right one keeps its own blue.
    using RenderTest::GlbTriangle;
    const auto square = [](float x0, std::array<uint8_t, 4> colour) {
        const float x1 = x0 + 1;
        return std::vector<GlbTriangle>{{{{{x0, -0.5f, 0}, {x0, 0.5f, 0}, {x1, -0.5f, 0}}}, colour},
                                        {{{{x1, -0.5f, 0}, {x0, 0.5f, 0}, {x1, 0.5f, 0}}}, colour}};
    };
    // The square at 0 to 1 in the file lands on the left once x is mirrored. Its alpha of 255
    // marks it for tinting, while alpha 0 on the other square keeps that one blue.
    auto triangles = square(0, {255, 255, 255, 255});
    for (const auto& t : square(-1, {0, 0, 255, 0})) triangles.push_back(t);
    const auto bytes = RenderTest::MakeGlb(triangles);
    std::filesystem::create_directories(dir.path() / "Models");
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before the model is asked for.
    std::ofstream(dir.path() / "Models" / "Split.glb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    MakeCamera({0, 0, -5});
    MeshRenderer* split = MakeShape(PrimitiveShape::Box, {}, Color::red());
    split->SetModel("Split");
    // The brackets around the colour are required: the preprocessor does not treat braces as
    // grouping and would split the macro's arguments at the commas.
    EXPECT_EQ(Draw(19, 48), (Color32{255, 0, 0, 255})) << "tinted by the renderer's colour";
    EXPECT_EQ(Draw(35, 48), (Color32{0, 0, 255, 255})) << "drawn as it is";
    EXPECT_EQ(Draw(27, 70), Sky()) << "no box behind the model";
    EXPECT_EQ(stats.drawCalls, 1);

    // Many of one model, some mirrored, in one call; a missing model draws its shape.
    for (int i = 0; i < 6; ++i) {
        MeshRenderer* more = MakeShape(PrimitiveShape::Box, {-3.0f + i, 2.5f, 2}, Color::green());
        more->SetModel("Split");
        // Unlike the mirrored boxes of the shape test, mirrored models are expected to stay in the
        // same call as the plain ones, so the total is two and not three.
        more->transform()->SetLocalScale({i % 2 ? -0.4f : 0.4f, 0.4f, 0.4f});
    }
    MeshRenderer* fallback = MakeShape(PrimitiveShape::Box, {0, -2.2f, 0}, Color::white());
    fallback->SetModel("NoSuchModel");
    EXPECT_EQ(Draw(27, 85), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(stats.drawCalls, 2) << "the model, mirrored or not, and the box";
    Paths::SetContentDir(previous);
    Model::ClearCache();
}

TEST_F(SceneRendering, ManyDistinctPicturesAllShowThoughTheyOutgrowTheAtlas) {
    // 300 pictures of 200x200 cannot share one 2048 atlas: it is emptied and refilled mid-frame.
    class Pictures : public IUiDrawSource {
    public:
        Pictures() {
            // A 2048 atlas fits at most 10 x 10 pictures of this size, so 300 need at least three
            // fillings. Different colours let a pixel show whether a quad still samples its own
            // picture after a refill.
            for (int i = 0; i < 300; ++i)
                pictures.push_back(std::make_shared<const Image>(
                    200, 200, Color32(static_cast<uint8_t>(i % 250), 200, 0, 255)));
        }
        void CollectUi(UiDrawList& list) override {
            // Lays the pictures out in strips 1 wide and 10 high, 54 to a row. The integer
            // division comes before the multiplication: picture 299 goes to column 29 and row 5,
            // at height 50.
            for (size_t i = 0; i < pictures.size(); ++i)
                list.AddImage({static_cast<float>(i % 54), static_cast<float>(i / 54 * 10), 1, 10},
                              pictures[i]);
        }
        std::vector<std::shared_ptr<const Image>> pictures;
    } source;
    UiDrawSources::Add(&source);
    // The second round starts with whatever the first left in the atlas, so stale entries would
    // show up there.
    for (int round = 0; round < 2; ++round) {
        Draw(0, 0);
        for (int i : {0, 53, 160, 299}) {
            // Aims at the middle of the strip: picture 299 spans heights 50 to 60, so height 55
            // becomes row 40.
            const int x = i % 54, y = 96 - 1 - (i / 54 * 10 + 5);
            EXPECT_EQ(frame.At(x, y), Color32(static_cast<uint8_t>(i % 250), 200, 0, 255))
                << "picture " << i << ", round " << round;
        }
    }
    EXPECT_GT(stats.drawCalls, 1);
    EXPECT_LT(stats.drawCalls, 20) << "one call per atlas filling, not one per picture";
}

TEST_F(SceneRendering, OpaqueUiHidesWhatLiesUnderItAndSeeThroughUiStillBlendsInOrder) {
    // Opaque quads are drawn first, nearest first, and hide what lies under them; the see-through
    // ones blend in order. The picture must be that of drawing every quad in order, blended.
    MakeCamera({0, 0, -5});
    class Layers : public IUiDrawSource {
    public:
        void CollectUi(UiDrawList& list) override {
            list.AddRect({0, 0, 54, 96}, Color{1, 0, 0, 0.5f});   // a see-through backdrop
            list.AddRect({0, 0, 27, 48}, Color::green());         // opaque over it
            list.AddRect({0, 24, 54, 48}, Color{0, 0, 1, 0.5f});  // see-through over both
            list.AddImage({30, 0, 24, 20}, yellow);               // an opaque picture
            list.AddImage({30, 10, 24, 20}, halfWhite);           // a see-through picture over it
            // Added after the blue band but opaque, so it is drawn before it. The band must then
            // be kept off these pixels, or blue would blend over the green.
            list.AddRect({40, 40, 14, 20}, Color::green());       // opaque over the blue band
            list.AddRect({0, 0, 54, 96}, Color{0, 0, 0, 0});      // shows nothing
            list.AddRect({0, 84, 54, 12}, Color::white(), Rect{0, 84, 20, 12});        // clipped
            // An empty clip rectangle hides the whole quad, unlike no clip at all. If this picture
            // still counted as covering its area, the backdrop and the band under it would be
            // lost.
            list.AddImage({0, 52, 10, 10}, yellow, Color::white(), Rect{0, 0, 0, 0});  // clipped away
            UiQuad beyond;  // samples past its picture's edge: blended, never taken for opaque
            beyond.corners = {Vector2{30, 75}, Vector2{30, 80}, Vector2{35, 80}, Vector2{35, 75}};
            beyond.image = yellow;
            beyond.uv = Rect{0, 0, 2, 1};
            list.AddQuad(beyond);
        }
        std::shared_ptr<const Image> yellow = std::make_shared<const Image>(2, 2, Color32(255, 255, 0, 255));
        std::shared_ptr<const Image> halfWhite =
            std::make_shared<const Image>(2, 2, Color32(255, 255, 255, 128));
    } layers;
    UiDrawSources::Add(&layers);
    // Works out ordinary source-over blending by hand, on byte colours as the picture stores them.
    // Half red over the sky gives 0.5 + 0.1 * 0.5 = 0.55, about 140 in red. Rounding at each layer
    // is why the checks allow a difference of 1.
    const auto over = [](Color32 dst, Color c) {
        return Color32(Color{c.r * c.a + dst.r / 255.0f * (1 - c.a), c.g * c.a + dst.g / 255.0f * (1 - c.a),
                             c.b * c.a + dst.b / 255.0f * (1 - c.a), 1});
    };
    const Color32 red = over(Sky(), Color{1, 0, 0, 0.5f});
    const Color halfBlue{0, 0, 1, 0.5f}, halfWhite{1, 1, 1, 128 / 255.0f};
    struct Case {
        int x, y;  // UI pixels, origin bottom-left
        Color32 expected;
        const char* what;
    };
    const Case cases[] = {
        {5, 10, Color32(0, 255, 0), "opaque over the backdrop"},
        {5, 30, over(Color32(0, 255, 0), halfBlue), "see-through over opaque"},
        {20, 40, over(Color32(0, 255, 0), halfBlue), "see-through over opaque, near its edge"},
        {45, 50, Color32(0, 255, 0), "opaque over see-through"},
        {45, 45, Color32(0, 255, 0), "opaque over see-through, near its edge"},
        {40, 5, Color32(255, 255, 0), "an opaque picture"},
        {40, 15, over(Color32(255, 255, 0), halfWhite), "a see-through picture over an opaque one"},
        {40, 25, over(over(red, halfBlue), halfWhite), "three see-through layers, in order"},
        {5, 90, Color32(255, 255, 255), "opaque inside its clip"},
        {30, 90, red, "outside the clip only the backdrop"},
        {5, 57, over(red, halfBlue), "a quad clipped away hides nothing"},
        {30, 77, Color32(255, 255, 0), "a picture drawn blended"},
        {50, 80, red, "the backdrop alone"},
    };
    for (int round = 0; round < 2; ++round) {
        Draw(0, 0);
        for (const Case& c : cases) {
            // The cases give heights from the bottom, so the row is flipped here: height 10 is row
            // 85.
            const Color32 got = frame.At(c.x, 95 - c.y);
            EXPECT_NEAR(got.r, c.expected.r, 1) << c.what;
            EXPECT_NEAR(got.g, c.expected.g, 1) << c.what;
            EXPECT_NEAR(got.b, c.expected.b, 1) << c.what;
        }
    }
    EXPECT_LE(stats.drawCalls, 6) << "a handful of calls for a dozen quads of every kind";
}

}  // namespace
