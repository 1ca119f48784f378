/*
 * Checks which UI object a screen point hits, and how presses, moves and releases turn into
 * clicks, drags, enter and exit events and button visuals. Each test builds boxes on canvases
 * centred at screen (400, 300), so a box of width w at x offset d spans 400 + d - w/2 to 400 + d +
 * w/2. It then asks the event system for the object at a point, or drives its pointer calls and
 * reads the outcome from counters, button state or a shared log. Pointer position and press state
 * carry over between calls, so the steps within a test depend on their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

// Records every event it receives as "<object>:<event>".
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Borrowed from the fixture and not owned. Note() writes through it unchecked, so it must be
    // set before the first event arrives; Record() does that.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Supplies hit-testable boxes, event recording and a by-name hit query, so that expectations can
// be written as plain strings.
class EventSystemTest : public UiFixture {
protected:
    // The Image is what makes the box a target: a bare MakeRect, such as the viewport in the mask
    // test, is laid out but takes no hit itself.
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
        RectTransform* rt = MakeRect(name, parent, size, pos);
        Add<Platform::UI::Image>(rt);
        return rt;
    }
    // Every recorder made here appends to the one fixture log, so events keep their arrival order
    // even across objects.
    Recorder* Record(RectTransform* rt) {
        auto* r = Add<Recorder>(rt);
        r->log = &log;
        return r;
    }
    // Gives "none" for a null hit, so a miss compares and prints like any other name.
    std::string Hit(Vector2 p) {
        GameObject* go = EventSystem::current().Raycast(p);
        return go ? go->name() : "none";
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, HitsFollowCanvasOrderDrawOrderAndGroups) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    // On x, LowBack spans 200 to 600, LowFront 300 to 500, Popup 500 to 600 and PopupChild 525 to
    // 575. So 520 lies on Popup but left of its child, 250 is on LowBack alone, and 700 is past
    // everything.
    Box("LowBack", low->transform(), {400, 400});
    RectTransform* lowFront = Box("LowFront", low->transform(), {200, 200});
    RectTransform* popup = Box("Popup", high->transform(), {100, 100}, {150, 0});
    RectTransform* child = Box("PopupChild", popup, {50, 50});

    EXPECT_EQ(Hit({400, 300}), "LowFront");    // later sibling drawn on top
    EXPECT_EQ(Hit({550, 300}), "PopupChild");  // higher canvas wins, child over parent
    EXPECT_EQ(Hit({520, 300}), "Popup");
    EXPECT_EQ(Hit({250, 300}), "LowBack");
    EXPECT_EQ(Hit({700, 300}), "none");

    // A group that stops raycasts lets the hits fall through to the canvas below.
    auto* group = Add<CanvasGroup>(popup);
    group->blocksRaycasts = false;
    EXPECT_EQ(Hit({550, 300}), "LowBack");
    // ... unless a group below it ignores its parents.
    auto* inner = Add<CanvasGroup>(child);
    inner->ignoreParentGroups = true;
    EXPECT_EQ(Hit({550, 300}), "PopupChild");
    // Both groups go back to neutral, so the later checks depend only on targets, activity and
    // canvas order.
    group->blocksRaycasts = true;
    inner->ignoreParentGroups = false;

    // Non-targets, inactive objects and disabled images take no hits.
    lowFront->gameObject()->GetComponent<Platform::UI::Image>()->raycastTarget = false;
    // LowFront still covers this point, but with raycastTarget off the hit passes to the sibling
    // behind it.
    EXPECT_EQ(Hit({400, 300}), "LowBack");
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(Hit({550, 300}), "LowBack");
    popup->gameObject()->SetActive(true);

    // Raising the lower canvas's order puts it in front.
    low->sortingOrder = 10;
    // LowBack reaches x 600, so it covers the popup here once its canvas has order 10 against 5.
    EXPECT_EQ(Hit({550, 300}), "LowBack");
    // A nested canvas that overrides sorting competes with the roots on its own order.
    GameObject* nested = child->gameObject();
    auto* nc = nested->AddComponent<Canvas>();
    nc->overrideSorting = true;
    // 20 beats the low canvas's 10, although the root canvas this object sits under still has
    // order 5.
    nc->sortingOrder = 20;
    EXPECT_EQ(Hit({550, 300}), "PopupChild");
}

TEST_F(EventSystemTest, MasksClipHitsToTheirRectangle) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* viewport = MakeRect("Viewport", c->transform(), {100, 100});
    Add<RectMask2D>(viewport);
    // The row spans x 250 to 550, but the viewport shows only 350 to 450. At 520 the row's own
    // rectangle would accept the hit, so the "none" can come only from the mask.
    Box("Row", viewport, {300, 40});
    EXPECT_EQ(Hit({400, 300}), "Row");
    EXPECT_EQ(Hit({520, 300}), "none");  // inside the row, outside the viewport
}

TEST_F(EventSystemTest, AHitTesterSwitchedOffLetsTapsThroughItsWholeSubtree) {
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* high = MakeCanvas("High", 5);
    Box("Back", low->transform(), {400, 400});
    RectTransform* panel = Box("Panel", high->transform(), {200, 200});
    // Holder has no graphic, so it puts a level between Panel and Deep without taking hits. This
    // shows that the switch on Panel reaches deeper than its direct children.
    Box("Deep", MakeRect("Holder", panel, {100, 100}), {50, 50});
    auto* raycaster = Add<GraphicRaycaster>(panel);
    EXPECT_EQ(Hit({400, 300}), "Deep") << "a hit-tester switched on changes nothing";

    // Off on the panel: neither the panel nor anything under it takes the hit; it falls through,
    // also when only the cached rectangles are read (nothing else moved in between).
    raycaster->SetEnabled(false);
    EXPECT_EQ(Hit({400, 300}), "Back");
    // x 480 is on the panel (300 to 500) but outside Deep (375 to 425), so this checks the panel's
    // own graphic.
    EXPECT_EQ(Hit({480, 300}), "Back");
    EXPECT_EQ(Hit({400, 300}), "Back");
    raycaster->SetEnabled(true);
    EXPECT_EQ(Hit({400, 300}), "Deep");

    // Off on the canvas object itself: the canvas still draws, its taps go below.
    auto* canvasRaycaster = high->gameObject()->AddComponent<GraphicRaycaster>();
    canvasRaycaster->SetEnabled(false);
    EXPECT_EQ(Hit({400, 300}), "Back");
    // Once it is gone the canvas takes taps again.
    Object::Destroy(canvasRaycaster);
    // Destroy, unlike DestroyImmediate, is given a frame to take effect before the hit is checked.
    Frames(1);
    EXPECT_EQ(Hit({400, 300}), "Deep");
}

TEST_F(EventSystemTest, ClickReachesTheButtonAndRespectsInteractable) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* rt = Box("Ok", c->transform(), {120, 40});
    // It covers x 370 to 430 and y 290 to 310, so a tap at (400, 300) lands on the label and not
    // directly on the button's image.
    RectTransform* label = Box("Label", rt, {60, 20});  // a child graphic over the button
    auto* button = Add<Button>(rt);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EventSystem::current().Tap({400, 300});
    EXPECT_EQ(clicks, 1) << "the click on the label bubbles up to the button";

    // Released outside: no click.
    EventSystem::current().PointerDown({400, 300});
    // Press and release must both land on the button; (700, 100) is far outside its 340 to 460 by
    // 280 to 320 area.
    EventSystem::current().PointerUp({700, 100});
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    EventSystem::current().Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The group sits on the canvas, above the button, so the button has to take its state from an
    // ancestor.
    auto* group = Add<CanvasGroup>(c->rectTransform());
    group->interactable = false;
    EventSystem::current().Tap({400, 300});
    EXPECT_EQ(clicks, 1) << "a canvas group can switch interaction off";
    group->interactable = true;

    // A listener removing itself during the call still lets the others run, once.
    int second = 0;
    // Declared before it is assigned because the lambda captures it by reference and needs the
    // finished delegate to remove itself. The first tap runs both listeners and the second only
    // the counting one, which takes clicks from 1 to 3 and leaves second at 1.
    Platform::Delegate<void()> self;
    self = Platform::Delegate<void()>([&] {
        ++second;
        button->onClick.RemoveListener(self);
    });
    button->onClick.AddListener(self);
    EventSystem::current().Tap({400, 300});
    EventSystem::current().Tap({400, 300});
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(second, 1);
    (void)label;
}

TEST_F(EventSystemTest, ColourAndScaleTransitionsFollowThePointer) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* rt = Box("Btn", c->transform(), {100, 100});
    auto* button = Add<Button>(rt);
    Frames(1);
    auto* image = rt->gameObject()->GetComponent<Platform::UI::Image>();
    EventSystem::current().PointerMove({400, 300});
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
    EventSystem::current().PointerDown({400, 300});
    // No frame runs between the press and this check, so the pressed tint must be in place when
    // PointerDown returns.
    EXPECT_TRUE(image->tint() == button->colors.pressedColor);
    EXPECT_TRUE(image->color() == Color::white()) << "the tint never overwrites the game's colour";
    EventSystem::current().PointerUp({400, 300});

    button->transition = Transition::Scale;
    EventSystem::current().PointerDown({400, 300});
    // The scale also changes within the call: 0.95 while held, back to 1 on release.
    EXPECT_NEAR(rt->localScale().x, 0.95f, 1e-5f);
    EventSystem::current().PointerUp({400, 300});
    EXPECT_NEAR(rt->localScale().x, 1.0f, 1e-5f);
}

TEST_F(EventSystemTest, EnterExitAndDragSequence) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* list = Box("List", c->transform(), {300, 300});
    RectTransform* item = Box("Item", list, {100, 100});
    // Only the list records. The pointer is over the item at first, so "List:enter" shows that
    // entering a child also enters its parents.
    Record(list);
    auto* btn = Add<Button>(item);
    int clicks = 0;
    btn->onClick.AddListener([&] { ++clicks; });

    EventSystem::current().PointerMove({400, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"List:enter"}));
    log.clear();
    // The item spans x 350 to 450 and the list 250 to 550, so 520 leaves the first but stays
    // inside the second.
    EventSystem::current().PointerMove({520, 300});
    EXPECT_TRUE(log.empty()) << "moving from the item to its parent exits only the item";

    // A drag the list takes cancels the button's press: no click.
    EventSystem::current().PointerDown({400, 300});
    // 4 units of travel are too few to start a drag, while the 40 of the next move are enough. The
    // empty log also shows that the button took the press, as the list got no "down".
    EventSystem::current().PointerMove({404, 300});
    EXPECT_TRUE(log.empty()) << "below the drag threshold nothing begins";
    EventSystem::current().PointerMove({400, 340});
    EventSystem::current().PointerMove({400, 360});
    EventSystem::current().PointerUp({400, 360});
    EXPECT_EQ(log,
              (std::vector<std::string>{"List:begin", "List:drag", "List:drag", "List:drag", "List:end"}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(btn->IsPressed());

    // A touch leaves: the chain exits on release.
    log.clear();
    // The mouse pointer is still over the list, yet the touch gets its own "enter": hover is
    // tracked per pointer. x 250 is exactly the list's left edge, which counts as inside.
    EventSystem::current().Tap({250, 300}, 0);
    EXPECT_EQ(log,
              (std::vector<std::string>{"List:enter", "List:down", "List:up", "List:click", "List:exit"}));
}

TEST_F(EventSystemTest, HandlerDestroyingItsObjectMidEventIsSafe) {
    Canvas* c = MakeCanvas("Canvas");
    RectTransform* rt = Box("Close", c->transform(), {100, 100});
    auto* button = Add<Button>(rt);
    GameObject* go = rt->gameObject();
    // The button holds this listener, so the tap destroys the button while its own click is being
    // delivered and must still run to its end. The second tap then finds nothing at that point.
    button->onClick.AddListener([go] { Object::DestroyImmediate(go); });
    EventSystem::current().Tap({400, 300});
    EXPECT_EQ(Hit({400, 300}), "none");
    EventSystem::current().Tap({400, 300});
}

}  // namespace
