// The animated component's show, hide and loop; the shared canvas state; the framework's toggles.
#include <gtest/gtest.h>

#include "kit/ui/UIAnimationComponent.h"
#include "kit/ui/UICanvas.h"
#include "kit/ui/UIZoToggle.h"
#include "platform/engine/SystemInfo.h"
#include "tests/kit/ui/UITestSupport.h"

using namespace Dask::UI;
using Platform::GameObject;

namespace {

class AnimatedComponent : public UITest::UIFixture {
protected:
    // Each call makes a new root and panel, with the Canvas and CanvasGroup in place before the
    // component is added. Passing false leaves that direction without an enabled animation, which
    // is how the tests reach the refusal of an animated show or hide.
    UIAnimationComponent* Make(bool showAnim = true, bool hideAnim = true) {
        // Under a root canvas: a root's own rectangle is laid over the screen each frame.
        auto* root = GameObject::CreateWith<Platform::UI::RectTransform>("Root");
        root->AddComponent<Platform::UI::Canvas>();
        auto* go = GameObject::CreateWith<Platform::UI::RectTransform>("Panel", root->transform());
        go->AddComponent<Platform::UI::Canvas>();
        go->AddComponent<Platform::UI::CanvasGroup>();
        auto* c = go->AddComponent<UIAnimationComponent>();
        c->ShowBehavior.Animation.Scale.Enabled = showAnim;
        c->ShowBehavior.Animation.Scale.From = {0.5f, 0.5f, 1};
        c->ShowBehavior.Animation.Scale.Duration = 0.2f;
        c->HideBehavior.Animation.Fade.Enabled = hideAnim;
        c->HideBehavior.Animation.Fade.Duration = 0.1f;
        return c;
    }
};

TEST_F(AnimatedComponent, ShowThenHideWalksTheStatesAndSwitchesCanvasAndHits) {
    auto* c = Make();
    int started = 0, finished = 0;
    c->ShowBehavior.OnStart.Event.push_back([&] { ++started; });
    c->ShowBehavior.OnFinished.Event.push_back([&] { ++finished; });
    c->Show();
    EXPECT_EQ(c->VisibilityState(), VisibilityState::Hidden) << "nothing changes before the first frame";
    // The second call comes before a frame has run, so it must fold into the pending show; a
    // second run would raise the OnStart count to 2.
    c->Show();
    Frames(1);
    EXPECT_EQ(c->VisibilityState(), VisibilityState::Showing);
    EXPECT_EQ(started, 1) << "two shows in one frame play the show once";
    Seconds(0.25);
    EXPECT_EQ(c->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(c->CanvasGroup()->blocksRaycasts);
    // Show on a shown component changes nothing.
    c->Show();
    Frames(1);
    EXPECT_EQ(started, 1);

    // False asks for the animated hide, true for the instant one. The 0.2 s wait below outlasts
    // the 0.1 s fade.
    c->Hide(false);
    Frames(1);
    EXPECT_EQ(c->VisibilityState(), VisibilityState::Hiding);
    Seconds(0.2);
    EXPECT_EQ(c->VisibilityState(), VisibilityState::Hidden);
    EXPECT_TRUE(c->gameObject()->activeSelf())
        << "without DeactiveObjectWhenHide only canvas and hits go off";
    EXPECT_FALSE(c->Canvas()->enabled());
    EXPECT_FALSE(c->CanvasGroup()->blocksRaycasts);

    // A hide during the show cuts the show short.
    c->Show();
    Frames(2);
    c->Hide(true);
    Frames(1);
    EXPECT_EQ(c->VisibilityState(), VisibilityState::Hidden);
}

TEST_F(AnimatedComponent, DisabledAnimationsLogAndInstantEndsAtTheBaseValues) {
    EngineTest::LogCapture log;
    auto* none = Make(false, false);
    none->Show();
    EXPECT_TRUE(log.Contains("did not enable any SHOW animations"));
    none->ShowBehavior.InstantAnimation = true;
    // Show was refused above for want of an enabled part, so one is switched on here. The panel is
    // then put at (40, 40, 0), so that an x of 0 afterwards can only come from the show.
    none->ShowBehavior.Animation.Move.Enabled = true;
    none->RectTransform()->SetLocalPosition({40, 40, 0});
    none->Show();
    Frames(1);
    EXPECT_EQ(none->VisibilityState(), VisibilityState::Shown);
    EXPECT_EQ(none->RectTransform()->localPosition().x, 0) << "an instant show moves to (0,0,0)";
    // Without an enabled hide animation the animated hide logs and leaves the component Shown. The
    // instant hide below goes through without one, within the call and with no frame run.
    none->Hide(false);
    EXPECT_TRUE(log.Contains("did not enable any HIDE animations"));
    EXPECT_EQ(none->VisibilityState(), VisibilityState::Shown);
    none->DeactiveObjectWhenHide = true;
    none->Hide(true);  // instant: no error, hidden at once
    EXPECT_EQ(none->VisibilityState(), VisibilityState::Hidden);
    EXPECT_FALSE(none->gameObject()->activeSelf());
}

// The registered canvases, the screen size and the safe area are static state shared by the whole
// test program, so this fixture starts from known values and puts them back afterwards.
class CanvasRegistry : public UITest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UICanvas::ResetForTests();
        Platform::Screen::SetResolution(800, 600, false);
    }
    void TearDown() override {
        UICanvas::ResetForTests();
        Platform::Screen::ClearSafeArea();
        Platform::Screen::SetResolution(1080, 1920, false);
        UIFixture::TearDown();
    }
    // The camera and the reference resolution are set before UICanvas is added, because the tests
    // expect both to be in place when the canvas registers. With a null camera it is given the
    // shared UI camera.
    UICanvas* Make(Platform::Vector2 reference, Platform::Camera* cam = nullptr) {
        auto* go = GameObject::CreateWith<Platform::UI::RectTransform>("Canvas");
        auto* canvas = go->AddComponent<Platform::UI::Canvas>();
        canvas->worldCamera = cam;
        go->AddComponent<Platform::UI::CanvasScaler>()->referenceResolution = reference;
        return go->AddComponent<UICanvas>();
    }
};

TEST_F(CanvasRegistry, SharedResolutionCameraAndResolutionEvents) {
    auto* uiCam = GameObject::Create("UICam")->AddComponent<Platform::Camera>();
    ui->UICamera = uiCam;
    auto* own = GameObject::Create("Own")->AddComponent<Platform::Camera>();
    auto* a = Make({1080, 1920});
    auto* b = Make({720, 1280}, own);
    EXPECT_EQ(UICanvas::GetReferenceResolution(), (Platform::Vector2{720, 1280}))
        << "the last created defines it";
    EXPECT_EQ(a->GetComponent<Platform::UI::CanvasScaler>()->referenceResolution,
              (Platform::Vector2{1080, 1920}));
    EXPECT_EQ(a->GetComponent<Platform::UI::Canvas>()->worldCamera.Get(), uiCam);
    EXPECT_EQ(b->GetComponent<Platform::UI::Canvas>()->worldCamera.Get(), own) << "a canvas keeps its camera";
    UICanvas::SetAllReferenceResolutions({600, 800});
    EXPECT_EQ(a->GetComponent<Platform::UI::CanvasScaler>()->referenceResolution,
              (Platform::Vector2{600, 800}));
    EXPECT_EQ(b->GetComponent<Platform::UI::CanvasScaler>()->referenceResolution,
              (Platform::Vector2{600, 800}));

    int changes = 0;
    UICanvas::onResolutionChange.AddListener([&] { ++changes; });
    Platform::Screen::SetResolution(801, 600, false);
    Frames(1);
    EXPECT_EQ(changes, 0) << "one pixel is not a change";
    // 802 counts because it is compared with 800, the last accepted size, and not with 801.
    // Against 801 the step would again be one pixel, and a slow resize would go unnoticed.
    Platform::Screen::SetResolution(802, 600, false);
    Frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(UICanvas::IsLandscape());
    // The first canvas goes; the next takes over the watching.
    Platform::Object::Destroy(a->gameObject());
    // The frame lets the destroy take effect before the count is read. Only b is left, and it must
    // raise the event for the 600 by 900 screen, which is taller than wide.
    Frames(1);
    EXPECT_EQ(UICanvas::RegisteredCount(), 1);
    Platform::Screen::SetResolution(600, 900, false);
    Frames(1);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(UICanvas::IsLandscape());
}

TEST_F(CanvasRegistry, SafeAreaInsetsAndLandscapeKeepsTheFullHeight) {
    auto* c = Make({800, 600});
    auto* rt = dynamic_cast<Platform::UI::RectTransform*>(c->transform());
    // Both anchors on one point make the size delta the full size, so the canvas measures the same
    // 800 by 600 as the screen.
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta({800, 600});
    auto* area = GameObject::CreateWith<Platform::UI::RectTransform>("Safe", c->transform());
    c->SetSafeAreaTransform(dynamic_cast<Platform::UI::RectTransform*>(area->transform()));
    // As fractions of 800 by 600 the left edge is 40 / 800 = 0.05, the bottom 30 / 600 = 0.05, the
    // top (30 + 540) / 600 = 0.95 and the right (40 + 720) / 800 = 0.95.
    Platform::Screen::SetSafeArea(40, 30, 720, 540);
    c->ApplySafeArea();
    EXPECT_FLOAT_EQ(c->SafeAreaTransform()->anchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(c->SafeAreaTransform()->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(c->SafeAreaTransform()->anchorMax().y, 0.95f);
    // The same screen had its height inset a moment ago, so ApplySafeArea goes by this flag and
    // not by the screen's shape. The sides keep their insets.
    UICanvas::SetIsLandscape(true);
    c->ApplySafeArea();
    EXPECT_FLOAT_EQ(c->SafeAreaTransform()->anchorMin().y, 0);
    EXPECT_FLOAT_EQ(c->SafeAreaTransform()->anchorMax().y, 1);
    EXPECT_FLOAT_EQ(c->SafeAreaTransform()->anchorMax().x, 0.95f);
}

TEST_F(CanvasRegistry, CanvasesBeforeTheUiRootStayUnmanaged) {
    Dask::UI::UIManager::ResetForTests();
    Platform::Object::DestroyImmediate(ui->gameObject());
    Make({1, 1});
    EXPECT_EQ(UICanvas::RegisteredCount(), 0);
}

TEST_F(AnimatedComponent, FrameworkTogglesShowOneMemberAndNameAMissingGroup) {
    EngineTest::LogCapture log;
    auto* groupObj = GameObject::Create("Rows");
    auto* group = groupObj->AddComponent<UIZoToggleGroup>();
    // Members made inactive, wired, then woken the way a template wakes them.
    std::vector<UIZoToggle*> rows;
    for (int i = 0; i < 3; ++i) {
        auto* go = GameObject::Create("Row" + std::to_string(i), groupObj->transform());
        // Has to come before the toggle is added: on an active object it would wake before
        // SetGroup and report a null group, as the Lonely one below does.
        go->SetActive(false);
        auto* t = go->AddComponent<UIZoToggle>();
        t->SetGroup(group);
        rows.push_back(t);
    }
    // Row 0 finds the group empty and takes it; rows 1 and 2 wake to a group that has a current
    // member and are switched off again.
    for (auto* t : rows) t->gameObject()->SetActive(true);
    EXPECT_EQ(group->Current(), rows[0]) << "the first woken member becomes current";
    EXPECT_FALSE(rows[1]->gameObject()->activeSelf());
    EXPECT_FALSE(rows[2]->gameObject()->activeSelf());
    group->ChangeTab(rows[1]);
    EXPECT_FALSE(rows[0]->gameObject()->activeSelf());
    EXPECT_TRUE(rows[1]->gameObject()->activeSelf());
    // Hiding the current member leaves the group without one; no other row steps in.
    group->HideTab(rows[1]);
    EXPECT_EQ(group->Current(), nullptr);
    EXPECT_FALSE(rows[1]->gameObject()->activeSelf());

    auto* lone = GameObject::Create("Lonely")->AddComponent<UIZoToggle>();
    (void)lone;
    EXPECT_TRUE(log.Contains("zo toggle group null Lonely"));
}

}  // namespace
