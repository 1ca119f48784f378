/*
 * Checks small layout and interaction components: anchors and clamping, named states, enable and
 * disable events, sorting, long presses, the focus mask, sprite fitting and screenshots. Some are
 * driven directly, with the clock written by hand or Fit called by the test, while state updates,
 * mask tweens and captures progress through Frames. Several of the components remember what
 * happened before, so the order of steps within a test matters and later checks build on earlier
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/ui/ZoToggle.h"
#include "kit/ui/ZoToggleGroup.h"
#include "kit/widgets/AutoResizeSpriteRendererToScreen.h"
#include "kit/widgets/GroupRendererSortingByZ.h"
#include "kit/widgets/RectTransformUtils.h"
#include "kit/widgets/SceneObjectEvent.h"
#include "kit/widgets/ScreenshotHandler.h"
#include "kit/widgets/StateController.h"
#include "kit/widgets/UIFocusMaskController.h"
#include "kit/widgets/UIListSelectedInteraction.h"
#include "kit/widgets/UILongPressEventTrigger.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;
using namespace Brisko::Utils;
using TextAnchor = Platform::UI::TextAnchor;

namespace {

class LayoutComponentsTest : public UiFixture {};

TEST_F(LayoutComponentsTest, AnchorCornersRoundTripAndDetect) {
    RectTransform* rt = MakeRect("r", nullptr);
    // Anchor x runs from 0 at the left to 1 at the right, and y from 0 at the bottom to 1 at the
    // top. MiddleCenter is left out of the round trip because reading an anchor also gives it for
    // anything that is not a corner.
    struct Case {
        TextAnchor corner;
        Vector2 point;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, 1}},      {TextAnchor::UpperCenter, {0.5f, 1}},
        {TextAnchor::UpperRight, {1, 1}},     {TextAnchor::MiddleLeft, {0, 0.5f}},
        {TextAnchor::MiddleRight, {1, 0.5f}}, {TextAnchor::LowerLeft, {0, 0}},
        {TextAnchor::LowerCenter, {0.5f, 0}}, {TextAnchor::LowerRight, {1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectTransformUtils::GetAnchorMinMaxByCorner(c.corner), c.point)
            << static_cast<int>(c.corner);
        RectTransformUtils::SetAnchorCorner(rt, c.corner);
        // Both anchors go to the same point, which is also what reading the corner back relies on.
        EXPECT_EQ(rt->anchorMin(), c.point);
        EXPECT_EQ(rt->anchorMax(), c.point);
        EXPECT_EQ(RectTransformUtils::GetAnchorCorner(rt), c.corner) << static_cast<int>(c.corner);
    }
    EXPECT_EQ(RectTransformUtils::GetAnchorMinMaxByCorner(TextAnchor::MiddleCenter), Vector2(0.5f, 0.5f));
    EXPECT_EQ(RectTransformUtils::GetAnchorMinMaxByCorner(static_cast<TextAnchor>(42)), Vector2(0.5f, 0.5f));

    // Not a corner: nothing changes.
    RectTransformUtils::SetAnchorCorner(rt, TextAnchor::LowerRight);
    // An unknown value is treated differently by the two calls: looking up its point gives the
    // centre, while setting it leaves the anchors at the lower right.
    RectTransformUtils::SetAnchorCorner(rt, static_cast<TextAnchor>(-1));
    EXPECT_EQ(rt->anchorMin(), Vector2(1, 0));

    // Stretched and mismatched anchors read as the centre.
    rt->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(RectTransformUtils::GetAnchorCorner(rt), TextAnchor::MiddleCenter);
    // Each of these points is a corner by itself, but they differ in x, so the rectangle is
    // stretched and has no single corner.
    rt->SetAnchors({0, 0}, {1, 0});
    EXPECT_EQ(RectTransformUtils::GetAnchorCorner(rt), TextAnchor::MiddleCenter);
}

TEST_F(LayoutComponentsTest, KeepFullyOnScreenClampsToTheCanvas) {
    RectTransform* canvas = MakeRect("canvas", nullptr, {1000, 600});
    RectTransform* panel = MakeRect("panel", canvas, {200, 100});
    // The limits are half the canvas minus half the panel: 500 - 100 = 400 across and 300 - 50 =
    // 250 up and down. So x 500 becomes 400, y 251 becomes 250, a position exactly on the limit
    // stays, and z passes through.
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 5}, {0, 0, 5}},
        {{500, 0, 0}, {400, 0, 0}},
        {{-401, 251, 1}, {-400, 250, 1}},
        {{400, -250, 0}, {400, -250, 0}},
        {{-9999, -9999, -3}, {-400, -250, -3}},
    };
    for (const auto& c : cases) EXPECT_EQ(RectTransformUtils::KeepFullyOnScreen(panel, canvas, c.in), c.out);
    // A panel wider than the canvas: the lower bound wins (centre-pulled to -dx/2).
    panel->SetSizeDelta({1200, 100});
    // The limits cross here: (1000 - 1200) / 2 = -100, so the lower one is 100 and the upper one
    // -100. The order of the two comparisons decides the result, and std::clamp would be undefined
    // for such limits.
    EXPECT_FLOAT_EQ(RectTransformUtils::KeepFullyOnScreen(panel, canvas, {0, 0, 0}).x, 100);
}

TEST_F(LayoutComponentsTest, PositionConvertsBetweenOverlayRectangles) {
    RectTransform* a = MakeRect("a", nullptr);
    RectTransform* b = MakeRect("b", nullptr);
    a->SetPosition({120, 340, 0});
    b->SetPosition({10, 10, 0});
    // With no cameras, screen pixels and world units coincide, so the point comes back unchanged.
    // The position of the target rectangle does not enter into it.
    const Vector3 p = RectTransformUtils::ConvertPositionBetweenTwoRectTransform(a, nullptr, b, nullptr);
    EXPECT_EQ(p, Vector3(120, 340, 0));
}

TEST_F(LayoutComponentsTest, StateControllerChangesByNameAndReportsErrors) {
    auto* go = GameObject::Create("machine");
    auto* ctl = go->AddComponent<StateController>();
    std::vector<std::string> calls;
    auto makeState = [&](const std::string& name) {
        auto* s = go->AddComponent<State>();
        s->SetStateName(name);
        // The name is captured by value because the callbacks run long after makeState has
        // returned.
        s->Setup([&calls, name] { calls.push_back("enter " + name); },
                 [&calls, name] { calls.push_back("update " + name); },
                 [&calls, name] { calls.push_back("exit " + name); });
        ctl->AddState(s);
        return s;
    };
    State* idle = makeState("idle");
    State* run = makeState("run");
    std::vector<std::pair<State*, State*>> changes;
    ctl->OnChangeState = [&](State* a, State* b) { changes.emplace_back(a, b); };
    ctl->Setup();

    // Runs a frame with states registered but none current, so no update callback may fire.
    Frames(1);
    EXPECT_TRUE(calls.empty()) << "no state before the first SetState";
    ctl->SetState("idle");
    ctl->SetState("idle");  // same name: no callbacks
    Frames(1);
    ctl->SetState("run");
    // The old state's exit comes before the new one's enter. One frame ran while idle was current,
    // hence the single update, and none has run since the switch.
    EXPECT_EQ((std::vector<std::string>{"enter idle", "update idle", "exit idle", "enter run"}), calls);
    ASSERT_EQ(changes.size(), 2u);
    // The first change reports null as the old state, so a listener must expect that.
    EXPECT_EQ(changes[0], std::make_pair(static_cast<State*>(nullptr), idle));
    EXPECT_EQ(changes[1], std::make_pair(idle, run));

    EngineTest::LogCapture log;
    // An empty or unknown name is logged and the current state stays, without an exit call.
    ctl->SetState("");
    ctl->SetState("fly");
    EXPECT_TRUE(log.Contains("state name is empty"));
    EXPECT_TRUE(log.Contains("Not found state fly"));
    EXPECT_EQ(ctl->CurState(), run);
}

TEST_F(LayoutComponentsTest, SceneObjectEventSkipsTheFirstOccurrenceAndFiresOnce) {
    auto* go = GameObject::Create("watched");
    // Switched off before the component is added, so that adding it does not already count as the
    // first enable.
    go->SetActive(false);
    auto* ev = go->AddComponent<SceneObjectEvent>();
    int enables = 0, disables = 0;
    ev->AddEnableActionEvent([&] { ++enables; });
    ev->AddDisableActionEvent([&] { ++disables; });
    // The first enable and the first disable pass silently, the second of each fires, and the
    // third is silent again. The two are counted separately.
    const struct {
        bool active;
        int enables, disables;
    } steps[] = {{true, 0, 0}, {false, 0, 0}, {true, 1, 0}, {false, 1, 1}, {true, 1, 1}, {false, 1, 1}};
    for (const auto& s : steps) {
        go->SetActive(s.active);
        EXPECT_EQ(enables, s.enables);
        EXPECT_EQ(disables, s.disables);
    }
    // Silent enables are counted too: three in the table, of which one fired.
    EXPECT_EQ(ev->CountEnable(), 3);
}

TEST_F(LayoutComponentsTest, SortingGroupGivesConsecutiveOrders) {
    auto* go = GameObject::Create("group");
    auto* group = go->AddComponent<GroupRendererSortingByZ>();
    std::vector<Platform::SpriteRenderer*> rs;
    for (int i = 0; i < 3; ++i) {
        rs.push_back(GameObject::Create("r", go->transform())->AddComponent<Platform::SpriteRenderer>());
        group->AddRenderer(rs.back());
    }
    group->SetSortingOrder(10);
    EXPECT_EQ(rs[0]->sortingOrder(), 10);
    EXPECT_EQ(rs[1]->sortingOrder(), 11);
    EXPECT_EQ(rs[2]->sortingOrder(), 12);
    // Renderers take 10, 11 and 12 in the order they were added. The getter then returns 13, the
    // next unused order, not the 10 that was set, so a following group can start from it.
    EXPECT_EQ(group->SortingOrder(), 13);
    group->SetSortingLayerName("UI");
    EXPECT_EQ(group->SortingLayerName(), "UI");
}

TEST_F(LayoutComponentsTest, LongPressFiresOnceAfterTheThreshold) {
    auto* lp = GameObject::Create("press")->AddComponent<UILongPressEventTrigger>();
    int fired = 0;
    lp->onLongPress.AddListener([&] { ++fired; });
    PointerEventData e;
    // Writes the engine clock directly. No frames run in this test, so Update sees exactly these
    // times.
    auto at = [](double t) { Platform::Time::MutableState().time = t; };

    at(2.0);
    lp->OnPointerDown(e);
    at(3.0);
    lp->Update();
    // Held for 3.0 - 2.0 = 1 second, and the comparison is strict; the update at 3.01 fires.
    EXPECT_EQ(fired, 0) << "exactly the threshold is not enough";
    at(3.01);
    lp->Update();
    at(5.0);
    lp->Update();
    EXPECT_EQ(fired, 1) << "one press fires once";

    // Release and press again: a new count.
    lp->OnPointerUp(e);
    at(6.0);
    lp->OnPointerDown(e);
    at(6.5);
    lp->Update();
    EXPECT_EQ(fired, 1);
    lp->OnPointerExit(e);  // leaving cancels
    // Three seconds after the press, but the pointer left in between, so the hold no longer
    // counts.
    at(9.0);
    lp->Update();
    EXPECT_EQ(fired, 1);
    lp->OnPointerDown(e);
    // The last press was at 9.0, so this is a hold of 1.1 seconds.
    at(10.1);
    lp->Update();
    EXPECT_EQ(fired, 2);
}

TEST_F(LayoutComponentsTest, SelectableListSwitchesTogetherButNotOnAdd) {
    auto* go = GameObject::Create("list");
    auto* list = go->AddComponent<UIListSelectedInteraction>();
    list->SetInteractable(false);  // no list yet: only stored
    auto* a = GameObject::Create("a")->AddComponent<Platform::UI::Button>();
    auto* b = GameObject::Create("b")->AddComponent<Platform::UI::Button>();
    list->AddSelectable(a);
    list->AddSelectable(b);
    EXPECT_TRUE(a->interactable()) << "adding does not apply the flag";
    list->SetInteractable(false);
    EXPECT_FALSE(a->interactable());
    EXPECT_FALSE(b->interactable());
    list->RemoveSelectable(a);
    list->SetInteractable(true);
    // Removed from the list while disabled, so it keeps that state and no longer follows the flag.
    EXPECT_FALSE(a->interactable());
    EXPECT_TRUE(b->interactable());
    EXPECT_TRUE(list->Interactable());
}

TEST_F(LayoutComponentsTest, FocusMaskOpensOnTheShapeAndClosesPastTheScreen) {
    Canvas* canvas = MakeCanvas("canvas");
    RectTransform* mask = MakeRect("mask", canvas->transform());
    auto* shapes = GameObject::Create("shapes", mask)->AddComponent<Game::UI::ZoToggleGroup>();
    std::vector<Game::UI::ZoToggle*> toggles;
    // The position in this list stands for the shape: index 0 is the circle and index 1 the
    // rectangle.
    for (int i = 0; i < 2; ++i) {
        toggles.push_back(
            GameObject::Create("shape", shapes->transform())->AddComponent<Game::UI::ZoToggle>());
        toggles.back()->SetGroup(shapes);
    }
    auto* ctl = GameObject::Create("focus")->AddComponent<UIFocusMaskController>();
    ctl->Setup(mask, toggles, nullptr);
    toggles[0]->Show();  // the circle was the shape last shown
    // Starts inactive, so Show has to switch the mask on as well as place it.
    mask->gameObject()->SetActive(false);

    ctl->Show({300, 200}, {1, 1, 1}, 0.5f, 0.1f, UIFocusMaskController::Shape::Rectangle);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    EXPECT_EQ(mask->position(), Vector3(300, 200, 0));  // overlay: screen pixels are world units
    EXPECT_EQ(shapes->Current(), toggles[1]);
    EXPECT_FALSE(toggles[0]->Visible());
    // 60 frames are about one second, longer than the two times passed to Show added together, so
    // the tween must be finished.
    Frames(60);
    EXPECT_EQ(mask->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(ctl->IsTweening());

    ctl->Hide(0.2f);
    // Six frames are about 0.1 s, half of the hide, so the mask is still growing and above its
    // resting scale of 1.
    Frames(6);
    EXPECT_GT(mask->localScale().x, 1.0f);
    // Show again mid-hide: the hide is killed, the mask stays up and shrinks from where it was.
    ctl->Show({10, 10}, {2, 2, 2}, 0.2f, 0, UIFocusMaskController::Shape::Circle);
    Frames(30);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    EXPECT_EQ(mask->localScale(), Vector3(2, 2, 2));
    ctl->Hide(0.2f);
    Frames(30);
    // The mask is switched off when the hide has ended, with its scale left at the large closing
    // size. Had the earlier hide not been killed, it would have switched the mask off during the
    // second Show.
    EXPECT_FALSE(mask->gameObject()->activeSelf());
    EXPECT_EQ(mask->localScale(), Vector3(200, 200, 0));
}

TEST_F(LayoutComponentsTest, SpriteFitsTheOrthographicViewOnlyWhenSomethingChanged) {
    Screen::SetResolution(1000, 500, false);
    auto* camGo = GameObject::Create("cam");
    auto* cam = camGo->AddComponent<Platform::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(5);
    camGo->transform()->SetPosition({3, 4, -10});
    auto* spr = GameObject::Create("bg")->AddComponent<Platform::SpriteRenderer>();
    spr->SetSpriteImage(std::make_shared<Platform::Image>(200, 100));  // 2 x 1 world units
    auto* fit = GameObject::Create("fit")->AddComponent<AutoResizeSpriteRendererToScreen>();
    fit->Setup(cam, spr, true, true, true, false);
    fit->Fit();
    // Height 2*5 over 1 unit; width (2*5/500*1000) over 2 units.
    EXPECT_EQ(spr->transform()->localScale(), Vector3(10, 10, 0));
    // The sprite takes the camera's whole position, z included.
    EXPECT_EQ(spr->transform()->position(), Vector3(3, 4, -10));

    // A scale Fit would not choose, so seeing it unchanged after the next call proves that nothing
    // was recalculated.
    spr->transform()->SetLocalScale({1, 1, 1});
    cam->SetOrthographicSize(5.005f);  // below the 0.01 change threshold
    fit->Fit();
    EXPECT_EQ(spr->transform()->localScale(), Vector3(1, 1, 1));
    // A change of 1 is above the threshold. The height is 2 * 6 over 1 unit and the width 24 over
    // 2 units, so both scales are 12.
    cam->SetOrthographicSize(6);
    fit->Fit();
    EXPECT_EQ(spr->transform()->localScale(), Vector3(12, 12, 0));

    // A sprite without a picture leaves the scale alone rather than making it infinite.
    spr->SetSpriteImage(nullptr);
    spr->SetSprite("");
    // Another size change is needed here: without it Fit would skip the work and the missing
    // picture would not be tried.
    cam->SetOrthographicSize(7);
    fit->Fit();
    EXPECT_TRUE(std::isfinite(spr->transform()->localScale().x));
}

TEST_F(LayoutComponentsTest, ScreenshotWithoutARendererFailsClearly) {
    auto* shot = GameObject::Create("cam")->AddComponent<ScreenshotHandler>();
    int calls = 0;
    bool gotNull = false;
    shot->Callback = [&](std::shared_ptr<const Platform::Image> img) {
        ++calls;
        gotNull = img == nullptr;
    };
    EngineTest::LogCapture log;
    // A width of 0 is refused at once: the handler is not armed and the callback is not called.
    shot->TakeScreenshot(0, 10);
    EXPECT_FALSE(shot->IsArmed());
    EXPECT_TRUE(log.Contains("refused a capture"));
    // A valid request just arms the handler; the capture is tried in the next frame. Without a
    // renderer the callback still runs once, with null, so a caller is not left waiting.
    shot->TakeScreenshot(64, 32);
    EXPECT_TRUE(shot->IsArmed());
    Frames(1);
    EXPECT_FALSE(shot->IsArmed());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNull);
    EXPECT_TRUE(log.Contains("no renderer is attached"));
    Frames(1);
    EXPECT_EQ(calls, 1) << "one capture per request";
}

TEST_F(LayoutComponentsTest, ScreenshotResamplesTheFrame) {
    Platform::Image frame(4, 2);
    frame.Set(0, 0, {255, 0, 0, 255});
    frame.Set(3, 1, {0, 0, 255, 255});
    // Picks the nearest source pixel. Averaging the 2 x 2 block with its single red pixel would
    // give far less than 255.
    const Platform::Image half = ScreenshotHandler::Resample(frame, 2, 1);
    EXPECT_EQ(half.Width(), 2);
    EXPECT_EQ(half.At(0, 0).r, 255);
    // Each source pixel now covers 2 x 2 target pixels: (7, 3) halves to (3, 1), the blue one, and
    // (1, 1) to (0, 0), the red one.
    const Platform::Image doubled = ScreenshotHandler::Resample(frame, 8, 4);
    EXPECT_EQ(doubled.At(7, 3).b, 255);
    EXPECT_EQ(doubled.At(1, 1).r, 255);
}

}  // namespace
