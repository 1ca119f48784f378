// The follow-target placement, the progress bar and the group frame.
#include <gtest/gtest.h>

#include "kit/ui/UIFollowTarget.h"
#include "kit/ui/UIGroupController.h"
#include "kit/ui/UISliderImage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SystemInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Dask::UI;
using Platform::GameObject;
using Platform::Vector3;

namespace {

// Fixture that gives the tests a 500 by 1000 pixel screen, one camera and a root canvas of 1000 by
// 2000 units drawn through that camera. One screen pixel is therefore two canvas units until a
// frame runs, and the expected positions below rest on that ratio.
class SmallWidgetsTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The resolution is static state shared with other tests, so the old size is kept here
        // before it changes and TearDown puts it back.
        _w = Platform::Screen::width();
        _h = Platform::Screen::height();
        Platform::Screen::SetResolution(500, 1000, false);
        cam = GameObject::Create("Cam")->AddComponent<Platform::Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        auto* root = GameObject::CreateWith<Platform::UI::RectTransform>("Canvas");
        canvas = root->AddComponent<Platform::UI::Canvas>();
        canvas->renderMode = Platform::UI::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam;
        rect = dynamic_cast<Platform::UI::RectTransform*>(root->transform());
        // With both anchors on the same point the parent's size adds nothing, so the size delta
        // set next is the rectangle's whole size.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta({1000, 2000});
    }
    void TearDown() override {
        Platform::Screen::SetResolution(_w, _h, false);
        EngineFixture::TearDown();
    }
    // A world point that the camera projects to the given screen pixel.
    Vector3 WorldAt(float x, float y) const { return cam->ScreenToWorldPoint({x, y, 10}); }

    Platform::Camera* cam = nullptr;
    Platform::UI::Canvas* canvas = nullptr;
    Platform::UI::RectTransform* rect = nullptr;
    int _w = 0, _h = 0;
};

// Pixel (500, 1000) is 250 right of and 500 above the screen's centre; at two units a pixel that
// gives (500, 1000). Pixel (0, 0) gives the same distances with a minus sign.
TEST_F(SmallWidgetsTest, ScreenPositionIsInCanvasUnitsFromTheCentre) {
    struct Case {
        float sx, sy;
        Vector3 expected;
    } cases[] = {{250, 500, {0, 0, 0}}, {500, 1000, {500, 1000, 0}}, {0, 0, {-500, -1000, 0}}};
    for (const Case& k : cases) {
        const Vector3 p = UIFollowTarget::GetScreenPosition(nullptr, WorldAt(k.sx, k.sy), canvas, cam);
        EXPECT_NEAR(p.x, k.expected.x, 0.05f) << k.sx;
        EXPECT_NEAR(p.y, k.expected.y, 0.05f) << k.sy;
        EXPECT_EQ(p.z, 0);
    }
}

TEST_F(SmallWidgetsTest, FollowerPlacesAgainOnlyWhenSomethingMoved) {
    auto* target = GameObject::Create("Guest");
    target->transform()->SetPosition(WorldAt(500, 1000));
    auto* label = GameObject::CreateWith<Platform::UI::RectTransform>("Tag", rect);
    auto* f = label->AddComponent<UIFollowTarget>();
    f->_cam = cam;
    f->canvas = canvas;
    // Setting the target places the label at once: no frame runs before the two checks below.
    f->SetFollowTarget(target->transform());
    EXPECT_NEAR(label->transform()->localPosition().x, 500, 0.05f);
    EXPECT_NEAR(label->transform()->localPosition().y, 1000, 0.05f);

    // A root canvas takes the screen's size in a frame: measure against the canvas as it is then.
    auto placed = [&] {
        return UIFollowTarget::GetScreenPosition(nullptr, target->transform()->position(), canvas, cam).x;
    };
    // Nothing moved: the element is left where it is, even when something else moved it.
    label->transform()->SetLocalPosition({7, 7, 0});
    // The check after these frames is exact, because a follower that skips its placement never
    // writes to the position.
    Frames(2);
    EXPECT_EQ(label->transform()->localPosition().x, 7);
    // The camera moves a hair: placed again.
    cam->transform()->SetPosition({0, 0, -10.001f});
    Frames(1);
    EXPECT_NEAR(label->transform()->localPosition().x, placed(), 0.01f);
    // A disable forgets the placement, so an enable places again.
    label->transform()->SetLocalPosition({7, 7, 0});
    // Target and camera both rest here, so the move back from 7 can come only from the placement
    // being forgotten.
    f->SetEnabled(false);
    f->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(label->transform()->localPosition().x, placed(), 0.01f);
    // Without a target it stays where it is.
    f->ForgetTarget();
    label->transform()->SetLocalPosition({7, 7, 0});
    // The target goes to the middle of the screen, so a label that still followed it would leave x
    // = 7 for about 0.
    target->transform()->SetPosition(WorldAt(250, 500));
    Frames(1);
    EXPECT_EQ(label->transform()->localPosition().x, 7);
    // A world-space canvas puts the element on the target itself, with the offset.
    canvas->renderMode = Platform::UI::RenderMode::WorldSpace;
    f->offset = {0, 2, 0};
    // The target was dropped above and has to be given again; this call also places the label
    // straight away, now in world space, which is why the check reads position() and not
    // localPosition().
    f->SetFollowTarget(target->transform());
    const Vector3 want = target->transform()->position() + Vector3{0, 2, 0};
    EXPECT_NEAR(label->transform()->position().y, want.y, 1e-3f);
}

TEST_F(SmallWidgetsTest, SliderSetsOrTweensTheFillAndRemembersTheRatio) {
    auto* go = GameObject::CreateWith<Platform::UI::RectTransform>("Bar");
    auto* img = go->AddComponent<Platform::UI::Image>();
    img->type = Platform::UI::ImageType::Filled;
    auto* bar = go->AddComponent<UISliderImage>();
    ASSERT_EQ(bar->Slider(), img) << "the image on the same object is taken when none is set";
    // A value and a maximum are turned into a ratio: 3 of 4 fills 0.75, and that ratio is
    // remembered.
    bar->SetValue(3, 4, false);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(bar->PrevValue(), 0.75f);
    // The form with one argument changes the fill but not the remembered ratio, which stays at
    // 0.75.
    bar->SetValue(0.2f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.2f);
    EXPECT_FLOAT_EQ(bar->PrevValue(), 0.75f);
    // The new ratio, 1 of 2, is remembered as soon as the tween begins, while the fill waits at
    // 0.2 for frames to run.
    bar->SetValue(1, 2, true);
    EXPECT_FLOAT_EQ(bar->PrevValue(), 0.5f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.2f) << "the tween starts from where the bar is";
    // Twenty frames of 0.05 seconds make one second of game time, enough for the tween to reach
    // 0.5 whatever the real speed of the test.
    Platform::Application::SetHeadlessFrameStep(0.05);
    Frames(20);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
}

TEST_F(SmallWidgetsTest, GroupFrameShowsOnlyWhileAMemberIsShown) {
    auto* group = GameObject::CreateWith<Platform::UI::RectTransform>("Group");
    auto* frame = group->AddComponent<Platform::UI::Image>();
    // The four channels differ, so a check on one of them cannot pass by reading another.
    frame->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    auto* ctl = group->AddComponent<UIGroupController>();
    ctl->SetFrame(frame);
    std::vector<GameObject*> members;
    for (int i = 0; i < 2; ++i) {
        auto* m = GameObject::CreateWith<Platform::UI::RectTransform>("M", group->transform());
        // Item and controller are linked from both sides: the item knows its controller, and the
        // controller lists the member's object.
        m->AddComponent<UIGroupItem>()->controller = ctl;
        ctl->Items().push_back(m);
        members.push_back(m);
    }
    ctl->ToggleGroup();
    EXPECT_FLOAT_EQ(frame->color().a, 0.8f);
    members[0]->SetActive(false);
    EXPECT_FLOAT_EQ(frame->color().a, 0.8f) << "one member is still shown";
    // Neither ToggleGroup nor a frame follows this, so the change of the last shown member has to
    // reach the frame's colour by itself.
    members[1]->SetActive(false);
    EXPECT_FLOAT_EQ(frame->color().a, 0);
    EXPECT_FLOAT_EQ(frame->color().b, 0.6f) << "only the alpha goes";
    // The alpha comes back as 0.8 and not 1, so the controller must have kept the frame's own
    // alpha from before it was cleared.
    members[0]->SetActive(true);
    EXPECT_FLOAT_EQ(frame->color().a, 0.8f);
    EXPECT_FLOAT_EQ(frame->color().r, 0.2f);
}

}  // namespace
