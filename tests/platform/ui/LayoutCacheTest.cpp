// Layout runs only where something changed, and hit tests reuse screen rectangles: both must see
// every change. Each case changes two identical trees, lays one out through its canvas (the cached
// road) and the other with a full pass, and expects the same rectangles.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CanvasCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace UiTest;

namespace {

// Plain pointers into one built tree, so that a case can apply the same change to either tree by
// field. The scene owns the objects.
struct Tree {
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
    RectTransform* panel = nullptr;  // a column of rows
    RectTransform* rows[4] = {};
    RectTransform* inner = nullptr;  // a column inside the last row
    LayoutElement* deepLeaf = nullptr;
    RectTransform* badge = nullptr;  // a label that fits its text, outside any group
    Text* badgeText = nullptr;
    RectTransform* stretched = nullptr;
    RectTransform* spare = nullptr;  // an inactive row, switched on by a case
};

class LayoutCacheTest : public UiFixture {
protected:
    // A row is both a group and a child of one: its LayoutElement tells the column how high it
    // wants to be, while its own HorizontalLayoutGroup sizes the label and the icon inside it.
    static RectTransform* Row(const std::string& name, Transform* parent, float height) {
        RectTransform* row = MakeRect(name, parent);
        auto* h = Add<HorizontalLayoutGroup>(row);
        h->childControlWidth = h->childControlHeight = true;
        h->spacing = 3;
        Add<LayoutElement>(row)->SetPreferredHeight(height);
        RectTransform* label = MakeRect(name + "Label", row);
        Add<LayoutElement>(label)->SetFlexibleWidth(1);
        RectTransform* icon = MakeRect(name + "Icon", row);
        Add<LayoutElement>(icon)->SetPreferredWidth(30);
        return row;
    }

    // Must give the same tree on each call, apart from the canvas name, because the comparison
    // relies on both trees starting out equal. It nests a group in a group, adds a fitter inside a
    // group and one outside, and hangs a stretched child under the fitted badge.
    static Tree Build(const std::string& name) {
        Tree t;
        t.canvas = MakeCanvas(name);
        t.root = t.canvas->rectTransform();
        t.panel = MakeRect("Panel", t.root, {300, 500}, {-100, 0});
        auto* v = Add<VerticalLayoutGroup>(t.panel);
        v->childControlWidth = v->childControlHeight = true;
        // Without this the column would hand its spare height to the rows, and a change of
        // preferred height would be harder to tell from the stretching.
        v->childForceExpandHeight = false;
        v->spacing = 4;
        v->padding = {5, 5, 6, 6};
        for (int i = 0; i < 4; ++i) t.rows[i] = Row("Row" + std::to_string(i), t.panel, 40);
        t.inner = MakeRect("Inner", t.rows[3]);
        auto* iv = Add<VerticalLayoutGroup>(t.inner);
        iv->childControlWidth = iv->childControlHeight = true;
        iv->childForceExpandHeight = false;
        // The inner column's height is thus set by its own fitter as well as by the row that holds
        // it, the mix in which a new size needs a second pass to settle.
        auto* fit = Add<ContentSizeFitter>(t.inner);
        fit->verticalFit = FitMode::PreferredSize;
        RectTransform* leaf = MakeRect("Leaf", t.inner);
        t.deepLeaf = Add<LayoutElement>(leaf);
        t.deepLeaf->SetPreferredHeight(20);
        t.spare = Row("Spare", t.panel, 25);
        t.spare->gameObject()->SetActive(false);
        t.badge = MakeRect("Badge", t.root, {10, 10}, {250, 200});
        t.badgeText = Add<Text>(t.badge);
        t.badgeText->SetText("New");
        t.badgeText->SetFontSize(20);
        auto* bf = Add<ContentSizeFitter>(t.badge);
        bf->horizontalFit = bf->verticalFit = FitMode::PreferredSize;
        t.stretched = MakeRect("Stretched", t.badge);
        // Anchored to all four corners with a size delta of -4, it stays 4 smaller than the badge
        // each way, so a new text must change its rectangle too.
        t.stretched->SetAnchors({0, 0}, {1, 1});
        t.stretched->SetSizeDelta({-4, -4});
        // Lays the new tree out once, so that the first case meets the cache as a change to a
        // known tree and not as a first look.
        t.canvas->UpdateCanvas();
        return t;
    }

    // Every rectangle in both trees, walked side by side.
    static void ExpectSame(const Transform* a, const Transform* b, const std::string& step) {
        // A failed ASSERT returns from this call alone: this branch is given up, and the caller
        // goes on with the siblings.
        ASSERT_EQ(a->childCount(), b->childCount()) << step << " at " << a->gameObject()->name();
        auto* ra = dynamic_cast<const RectTransform*>(a);
        auto* rb = dynamic_cast<const RectTransform*>(b);
        // Inactive rectangles are not compared, but the walk still goes through them and checks
        // their child counts.
        if (ra && rb && a->gameObject()->activeInHierarchy()) {
            // Size and local position are compared, not world positions, so where the two canvases
            // stand does not matter.
            Rect x = ra->rect(), y = rb->rect();
            Vector3 p = a->localPosition(), q = b->localPosition();
            EXPECT_FLOAT_EQ(x.width, y.width) << step << " at " << a->gameObject()->name();
            EXPECT_FLOAT_EQ(x.height, y.height) << step << " at " << a->gameObject()->name();
            EXPECT_FLOAT_EQ(p.x, q.x) << step << " at " << a->gameObject()->name();
            EXPECT_FLOAT_EQ(p.y, q.y) << step << " at " << a->gameObject()->name();
        }
        for (int i = 0; i < a->childCount(); ++i) ExpectSame(a->GetChild(i), b->GetChild(i), step);
    }
};

// The cases build on each other: the trees are not rebuilt in between, so a row switched off or
// moved stays that way for the cases after it. A new case must not rely on a component that an
// earlier one removed, which is why the removal of the inner group stands last.
TEST_F(LayoutCacheTest, EveryKindOfChangeIsLaidOutAsAFullPassWouldLayItOut) {
    Tree cached = Build("Cached");
    Tree full = Build("Full");
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"deep leaf height", [](Tree& t) { t.deepLeaf->SetPreferredHeight(55); }},
        {"row height", [](Tree& t) { t.rows[1]->GetComponent<LayoutElement>()->SetPreferredHeight(70); }},
        {"panel size",
         [](Tree& t) {
             t.panel->SetSizeDelta({260, 480});
         }},
        {"panel pivot",
         [](Tree& t) {
             t.panel->SetPivot({0, 1});
         }},
        {"panel anchors",
         [](Tree& t) {
             t.panel->SetAnchors({0.1f, 0.1f}, {0.4f, 0.9f});
         }},
        {"stretched anchors",
         [](Tree& t) {
             // Raises the lower anchor to half height, so the child now hangs on the badge's upper
             // half although the badge itself has not changed.
             t.stretched->SetAnchors({0, 0.5f}, {1, 1});
         }},
        {"row switched on", [](Tree& t) { t.spare->gameObject()->SetActive(true); }},
        {"row switched off", [](Tree& t) { t.rows[0]->gameObject()->SetActive(false); }},
        {"rows reordered", [](Tree& t) { t.rows[3]->SetAsFirstSibling(); }},
        {"row moved into another parent", [](Tree& t) { t.rows[2]->SetParent(t.inner, false); }},
        {"group spacing", [](Tree& t) { t.panel->GetComponent<VerticalLayoutGroup>()->spacing = 11; }},
        {"group padding", [](Tree& t) { t.panel->GetComponent<VerticalLayoutGroup>()->padding.top = 30; }},
        {"group stops sizing widths",
         [](Tree& t) { t.panel->GetComponent<VerticalLayoutGroup>()->childControlWidth = false; }},
        {"group alignment",
         [](Tree& t) {
             t.panel->GetComponent<VerticalLayoutGroup>()->childAlignment = TextAnchor::LowerRight;
         }},
        {"fitter mode",
         [](Tree& t) { t.inner->GetComponent<ContentSizeFitter>()->verticalFit = FitMode::MinSize; }},
        {"text", [](Tree& t) { t.badgeText->SetText("A much longer badge text"); }},
        {"font size", [](Tree& t) { t.badgeText->SetFontSize(34); }},
        {"layout element off", [](Tree& t) { t.rows[1]->GetComponent<LayoutElement>()->SetEnabled(false); }},
        {"layout element ignores layout",
         [](Tree& t) { t.rows[3]->GetComponent<LayoutElement>()->ignoreLayout = true; }},
        {"layout element added", [](Tree& t) { Add<LayoutElement>(t.badge)->SetPreferredWidth(140); }},
        {"child scale read by the group",
         [](Tree& t) {
             // The group reads its children's scale once this flag is on, so the flag and the
             // scale change in one step. Row 1 then counts for half its height and the rows after
             // it move.
             t.panel->GetComponent<VerticalLayoutGroup>()->childScaleHeight = true;
             t.rows[1]->SetLocalScale({1, 0.5f, 1});
         }},
        {"group removed",
         [](Tree& t) { Object::DestroyImmediate(t.inner->GetComponent<VerticalLayoutGroup>()); }},
    };
    for (const Case& c : cases) {
        c.change(cached);
        c.change(full);
        // Two rounds: a fitter's new size reaches its parent's group one pass later, on both roads.
        for (int round = 0; round < 2; ++round) {
            // The cached tree is updated through its canvas, which may skip what it believes
            // unchanged, while the other is rebuilt from the root. A change the cache misses shows
            // up as a difference here.
            cached.canvas->UpdateCanvas();
            LayoutRebuilder::ForceRebuildLayoutImmediate(full.root);
            ExpectSame(cached.root, full.root, std::string(c.name) + " round " + std::to_string(round));
        }
    }
}

TEST_F(LayoutCacheTest, OnlyTheChangedGroupIsLaidOutAgain) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* columns[5];
    for (int p = 0; p < 5; ++p) {
        // Columns 100 wide at a step of 120, centred at -300, -180, -60, 60 and 180, so they do
        // not overlap.
        columns[p] = MakeRect("Column", canvas->transform(), {100, 600}, {-300.0f + 120 * p, 0});
        auto* v = Add<VerticalLayoutGroup>(columns[p]);
        v->childControlHeight = true;
        v->childForceExpandHeight = false;
        for (int r = 0; r < 9; ++r) Add<LayoutElement>(MakeRect("Cell", columns[p]))->SetPreferredHeight(30);
    }
    canvas->UpdateCanvas();
    CanvasCache& cache = canvas->cache();
    // One canvas and five columns, each counted with its nine cells: 1 + 5 * 10 = 51.
    EXPECT_EQ(cache.lastLayoutSize(), 1 + 5 * 10);  // the first look covers everything
    // What the first pass moved is looked at once more (a fitter's new size reaches its parent's
    // group a pass later); then nothing changed and nothing is laid out.
    canvas->UpdateCanvas();
    // The first update uses up the second look at moved objects. The count is read after this one,
    // which must find nothing to do.
    canvas->UpdateCanvas();
    EXPECT_EQ(cache.lastLayoutSize(), 0);

    auto* first = static_cast<RectTransform*>(columns[2]->GetChild(0));
    auto* below = static_cast<RectTransform*>(columns[2]->GetChild(1));
    // Read before the change, as the check below is on the distance moved.
    const float belowY = below->localPosition().y;
    first->GetComponent<LayoutElement>()->SetPreferredHeight(50);
    canvas->UpdateCanvas();
    // The column itself and its nine cells. The canvas and the other four columns must not be
    // counted.
    EXPECT_EQ(cache.lastLayoutSize(), 10);  // that column only
    // The cell above grew from 30 to 50 and local y points up, so this one sinks by 20.
    EXPECT_FLOAT_EQ(below->localPosition().y, belowY - 20);
    // The column's own moves are looked at once more, then all is quiet.
    canvas->UpdateCanvas();
    canvas->UpdateCanvas();
    EXPECT_EQ(cache.lastLayoutSize(), 0);
}

class CachedHitTest : public UiFixture {
protected:
    // The image is what makes a box a target. A rectangle from MakeRect alone is passed over,
    // which the "Plain" and "Holder" cases make use of.
    static RectTransform* Box(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
        RectTransform* rt = MakeRect(name, parent, size, pos);
        Add<Platform::UI::Image>(rt);
        return rt;
    }
    static std::string Hit(Vector2 p) {
        GameObject* go = EventSystem::current().Raycast(p);
        return go ? go->name() : "none";
    }
};

TEST_F(CachedHitTest, HitsSeeChangesMadeSinceTheLastHitWithoutALayout) {
    struct Case {
        const char* name;
        // Gets both boxes and the canvas, and must not run a layout or a frame itself: the next
        // hit has to notice the change unaided.
        std::function<void(RectTransform* back, RectTransform* front, Canvas* canvas)> change;
        // The point is (420, 320). Front covers 350..450 x 250..350 and Back reaches 200 px from
        // the centre each way, so both contain it at first.
        const char* expected;  // a little off the screen centre, inside both boxes at first
        std::function<void(Canvas* canvas)> setup = {};  // before the first hit
    };
    const Case cases[] = {
        {"nothing changed", [](RectTransform*, RectTransform*, Canvas*) {}, "Front"},
        {"front moved away",
         [](RectTransform*, RectTransform* f, Canvas*) {
             f->SetAnchoredPosition({300, 0});
         },
         "Back"},
        {"front shrunk",
         [](RectTransform*, RectTransform* f, Canvas*) {
             // Front now spans 398..402 around the centre and misses the point, 20 px away.
             f->SetSizeDelta({4, 4});
         },
         "Back"},
        {"front placed through its plain transform",
         [](RectTransform*, RectTransform* f, Canvas*) {
             f->SetLocalPosition({0, 200, 0});
         },
         "Back"},
        {"front switched off",
         [](RectTransform*, RectTransform* f, Canvas*) { f->gameObject()->SetActive(false); }, "Back"},
        {"front's image off",
         [](RectTransform*, RectTransform* f, Canvas*) {
             f->GetComponent<Platform::UI::Image>()->SetEnabled(false);
         },
         "Back"},
        {"front sent behind", [](RectTransform*, RectTransform* f, Canvas*) { f->SetAsFirstSibling(); },
         "Back"},
        {"back moved under front",
         [](RectTransform* b, RectTransform* f, Canvas*) {
             // A child is drawn over its parent, so Back now wins although Front still lies under
             // the point.
             b->SetParent(f, false);
             b->SetAnchoredPosition({0, 0});
         },
         "Back"},
        {"front's image destroyed now",
         [](RectTransform*, RectTransform* f, Canvas*) {
             Object::DestroyImmediate(f->GetComponent<Platform::UI::Image>());
         },
         "Back"},
        {"canvas moved off the point",
         [](RectTransform*, RectTransform*, Canvas* c) {
             // Neither box is touched. Their screen rectangles change through the canvas above
             // them, so both must be worked out again.
             c->transform()->SetPosition({-1000, 0, 0});
         },
         "none"},
        {"front turned away edge on",
         [](RectTransform*, RectTransform* f, Canvas*) {
             // Turned by 90 degrees about y, Front has no width left on the screen and cannot hold
             // the point.
             f->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
         },
         "Back"},
        {"front scaled down",
         [](RectTransform*, RectTransform* f, Canvas*) {
             // 100 px at a tenth is 10 px, 395..405, so the point lies outside while Front's own
             // size stays the same.
             f->SetLocalScale({0.1f, 0.1f, 1});
         },
         "Back"},
        {"front's anchors moved to a corner",
         [](RectTransform*, RectTransform* f, Canvas*) {
             f->SetAnchors({0, 0}, {0, 0});
         },
         "Back"},
        {"front's pivot moved",
         [](RectTransform*, RectTransform* f, Canvas*) {
             // A pivot of 2 lies outside the rectangle: Front now runs from 200 to 100 px short of
             // the centre on both axes, 200..300 x 100..200.
             f->SetPivot({2, 2});
         },
         "Back"},
        {"front destroyed now",
         [](RectTransform*, RectTransform* f, Canvas*) { Object::DestroyImmediate(f->gameObject()); },
         "Back"},
        // Gone for taps from the call, though the object lives until the frame's end.
        {"front handed to Destroy",
         [](RectTransform*, RectTransform* f, Canvas*) { Object::Destroy(f->gameObject()); }, "Back"},
        {"front's parent handed to Destroy",
         [](RectTransform*, RectTransform* f, Canvas* c) {
             auto* holder = MakeRect("Holder", c->transform(), {10, 10});
             // Keeps the world position, so Front is still under the point and its loss can come
             // from the holder's destruction alone.
             f->SetParent(holder, true);
             Hit({420, 320});  // seen under its new parent first
             Object::Destroy(holder->gameObject());
         },
         "Back"},
        {"front's image handed to Destroy",
         [](RectTransform*, RectTransform* f, Canvas*) {
             Object::Destroy(f->GetComponent<Platform::UI::Image>());
         },
         "Back"},
        // A move names the moved object alone: what it holds must move with it.
        {"a box brought in by moving its parent",
         [](RectTransform*, RectTransform*, Canvas* c) {
             static_cast<RectTransform*>(c->transform()->Find("Holder"))->SetAnchoredPosition({0, 0});
         },
         "Inner",
         [](Canvas* c) {
             // The holder starts 300 px to the side, so Inner covers 675..725. Moved to the centre
             // it covers 375..425 x 275..325, which takes in the point. The holder has no image,
             // so the hit must name Inner.
             RectTransform* holder = MakeRect("Holder", c->transform(), {100, 100}, {300, 0});
             Box("Inner", holder, {50, 50});
         }},
        {"front moved away and back again",
         [](RectTransform*, RectTransform* f, Canvas*) {
             // Both moves fall between two hits. The end state is the one that counts, so Front
             // must be found where it started.
             f->SetAnchoredPosition({300, 0});
             f->SetAnchoredPosition({0, 0});
         },
         "Front"},
        // More moves between two hits than the counter remembers.
        {"front nudged a hundred times, ending away",
         [](RectTransform*, RectTransform* f, Canvas*) {
             // The values alternate between 1 and 0, so each call is a real move. Front stays
             // under the point all along, and only the final move after the loop takes it away.
             for (int i = 0; i < 100; ++i) f->SetAnchoredPosition({i % 2 ? 0.0f : 1.0f, 0});
             f->SetAnchoredPosition({300, 0});
         },
         "Back"},
        {"front moved out of the canvas",
         [](RectTransform*, RectTransform* f, Canvas*) { f->SetParent(nullptr); }, "Back"},
        {"a hidden lid switched on",
         [](RectTransform*, RectTransform* f, Canvas*) { f->Find("Lid")->gameObject()->SetActive(true); },
         "Lid",
         [](Canvas* c) {
             // Lid lies inside Front, 375..425 around the centre, and is drawn over it. While
             // inactive it must not be hit, which the two checks before the change prove.
             RectTransform* lid = Box("Lid", c->transform()->Find("Front"), {50, 50});
             lid->gameObject()->SetActive(false);
         }},
        {"a disabled image switched on",
         [](RectTransform*, RectTransform* f, Canvas*) {
             f->Find("Cover")->GetComponent<Platform::UI::Image>()->SetEnabled(true);
         },
         "Cover",
         [](Canvas* c) {
             RectTransform* cover = Box("Cover", c->transform()->Find("Front"), {50, 50});
             cover->GetComponent<Platform::UI::Image>()->SetEnabled(false);
         }},
        {"an image added over front",
         [](RectTransform*, RectTransform* f, Canvas*) {
             // The rectangle was there from the start without being a target, so the cached list
             // has to take in an object whose place did not change.
             f->Find("Plain")->gameObject()->AddComponent<Platform::UI::Image>();
         },
         "Plain",
         [](Canvas* c) {
             MakeRect("Plain", c->transform()->Find("Front"), {50, 50});
         }},
        // Plain fields with no setter: the sorting of two canvases.
        {"the other canvas sorted in front",
         [](RectTransform*, RectTransform*, Canvas*) {
             // The order is written straight into the field, with no call that could report the
             // change, so the hit test has to compare the value itself.
             for (Canvas* c : Canvas::ActiveCanvases())
                 if (c->gameObject()->name() == "Other") c->sortingOrder = 5;
         },
         "OtherBox",
         [](Canvas*) {
             Canvas* other = MakeCanvas("Other", -1);
             Box("OtherBox", other->transform(), {400, 400});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene, since several of them destroy or move their boxes.
        // No pointer from the previous case may be used after this.
        Application::ResetForTests();
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* back = Box("Back", canvas->transform(), {400, 400});
        // Made after Back, so it is the later sibling and lies in front.
        RectTransform* front = Box("Front", canvas->transform(), {100, 100});
        // Most cases leave this empty, and calling an empty std::function throws.
        if (c.setup) c.setup(canvas);
        ASSERT_EQ(Hit({420, 320}), "Front");  // the list is built here
        ASSERT_EQ(Hit({420, 320}), "Front");  // and reused: nothing changed in between
        c.change(back, front, canvas);
        EXPECT_EQ(Hit({420, 320}), c.expected);
        // Asked again because the first hit after a change refreshes what is kept, and this one
        // reads the refreshed state.
        EXPECT_EQ(Hit({420, 320}), c.expected);
    }
}

}  // namespace
