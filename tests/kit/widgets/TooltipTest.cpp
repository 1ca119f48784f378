/*
 * Checks that a tooltip bubble opens at a screen point in one of twelve placements, holds a
 * content panel built from a template, and closes again. The fixture builds the canvas,
 * placements, overlay and a two-entry content database, then hands them to one tooltip. Tests
 * drive it through Show, the overlay tap and the button click, and read the outcome from active
 * flags, sizes, texts and scales. Placement and content can be read straight after Show, while
 * growing and shrinking need frames to run.
 */
#include <gtest/gtest.h>

#include "kit/widgets/UITooltip.h"
#include "kit/widgets/UITooltipText.h"
#include "kit/widgets/UITooltipTextButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/TweenManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Brisko::UI;
using Platform::GameObject;
using Platform::Vector2;
using Platform::UI::RectTransform;
using Pos = UITooltip::Position;

namespace {

// Component 3 points at component 2 through the ref, so the two ids must stay in step. The field
// name is a parameter because the two content kinds keep their text under different names.
std::shared_ptr<const Platform::Template> ContentTemplate(const char* name, const char* kind,
                                                          const char* textField) {
    using J = nlohmann::json;
    J comps = J::array({J{{"type", "Text"}, {"id", 2}},
                        J{{"type", kind}, {"id", 3}, {"fields", {{textField, {{"ref", 2}}}}}}});
    return Platform::Template::FromJson(
        {{"root", {{"name", name}, {"id", 1}, {"transform", "RectTransform"}, {"components", comps}}}}, name);
}

// An overlay canvas of 1080 x 1920 pixels with the twelve placements in one toggle group.
class TooltipTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Tweens sit in a shared manager and ResetForTests acts on the class, so whatever an
        // earlier test left there is cleared before any object is built.
        Platform::Tweening::TweenManager::Instance().KillAll();
        UITooltip::ResetForTests();
        auto* canvasObj = GameObject::CreateWith<RectTransform>("Canvas");
        auto* canvas = canvasObj->AddComponent<Platform::UI::Canvas>();
        root = static_cast<RectTransform*>(canvasObj->transform());
        // The centre stands at half the size, (540, 960), so screen point (0, 0) lies at (-540,
        // -960) from it. The expected offsets in the tests rest on this.
        root->SetSizeDelta({1080, 1920});
        root->SetPosition({540, 960, 0});
        auto* group = canvasObj->AddComponent<Game::UI::ZoToggleGroup>();

        // Order matters here: a placement is found by the number of its Position, so index 0
        // serves TopLeft, 1 serves Top and 4 serves Bot.
        std::vector<UITooltipPosition*> placements;
        for (int i = 0; i < 12; ++i) {
            auto* go = GameObject::CreateWith<RectTransform>("Pos" + std::to_string(i), root);
            auto* toggle = go->AddComponent<Game::UI::ZoToggle>();
            toggle->SetGroup(group);
            auto* bubble = GameObject::CreateWith<RectTransform>("Bubble", root)->transform();
            // Passing false keeps the bubble's local values under its new parent instead of its
            // place in the world.
            bubble->SetParent(go->transform(), false);
            auto* contentArea = GameObject::CreateWith<RectTransform>("Content", bubble);
            auto* bg = GameObject::Create("Bg", bubble);
            auto* p = go->AddComponent<UITooltipPosition>();
            p->SetParts({canvas, toggle, static_cast<RectTransform*>(bubble),
                         static_cast<RectTransform*>(contentArea->transform()), bg});
            placements.push_back(p);
        }
        overlay = GameObject::Create("Overlay", root);
        // Starts hidden, so an active overlay in a test is the work of Show.
        overlay->SetActive(false);
        UITooltipDatabase db;
        db.Add(ContentTemplate("Text", "UITooltipText", "_txt"));
        db.Add(ContentTemplate("TextButton", "UITooltipTextButton", "_txtMessage"));
        tooltip = GameObject::Create("Tooltip", root)->AddComponent<UITooltip>();
        // The database is moved in and must not be used after this line. The placements are still
        // needed below, where the fixture keeps a copy for its checks.
        tooltip->SetParts(placements, overlay, std::move(db), canvas);
        this->placements = placements;
    }
    void TearDown() override {
        // Ends running tweens while the objects they move still exist, before the base fixture
        // tears down.
        Platform::Tweening::TweenManager::Instance().KillAll();
        EngineFixture::TearDown();
    }
    // Counts by the placement's own flag, adding 1 or 0 for each. A result of 1 after a second
    // Show means the earlier placement was hidden.
    int VisiblePlacements() const {
        int n = 0;
        for (auto* p : placements) n += p->gameObject()->activeSelf();
        return n;
    }

    RectTransform* root = nullptr;
    GameObject* overlay = nullptr;
    UITooltip* tooltip = nullptr;
    std::vector<UITooltipPosition*> placements;
};

}  // namespace

TEST_F(TooltipTest, BubbleStandsAtTheScreenPointInTheChosenPlacement) {
    struct Case {
        Pos position;
        Vector2 screen;
        Vector2 anchored;
    };
    // The expected offset is the screen point less half the canvas: BotRight at (100, 1800) gives
    // 100 - 540 = -440 and 1800 - 960 = 840. Each of the twelve placements appears once.
    const Case cases[] = {
        {Pos::TopLeft, {0, 0}, {-540, -960}},      {Pos::Top, {540, 960}, {0, 0}},
        {Pos::TopRight, {1080, 1920}, {540, 960}}, {Pos::BotLeft, {1080, 0}, {540, -960}},
        {Pos::Bot, {0, 1920}, {-540, 960}},        {Pos::BotRight, {100, 1800}, {-440, 840}},
        {Pos::LeftTop, {540, 0}, {0, -960}},       {Pos::Left, {540, 1920}, {0, 960}},
        {Pos::LeftBot, {0, 960}, {-540, 0}},       {Pos::RightTop, {1080, 960}, {540, 0}},
        {Pos::Right, {270, 480}, {-270, -480}},    {Pos::RightBot, {810, 1440}, {270, 480}},
    };
    // Nothing is closed between cases, so from the second one on Show must also put away the
    // previous bubble.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        tooltip->Show(c.position, {c.screen, true, {300, 120}}, "Text", std::string("Hello"));
        UITooltipPosition* p = placements[static_cast<size_t>(c.position)];
        EXPECT_EQ(tooltip->CurrentPosition(), p);
        EXPECT_EQ(VisiblePlacements(), 1);
        EXPECT_TRUE(p->gameObject()->activeSelf());
        // Read with no frame run: the bubble's place is set inside Show, and only its scale is
        // animated.
        const Vector2 at = p->Bubble()->anchoredPosition();
        EXPECT_NEAR(at.x, c.anchored.x, 0.01f);
        EXPECT_NEAR(at.y, c.anchored.y, 0.01f);
        EXPECT_EQ(p->ContentArea()->size(), (Vector2{300, 120}));
        // The panel fills the content area.
        EXPECT_EQ(tooltip->CurrentContent()->RTrans()->parent(), p->ContentArea());
        EXPECT_EQ(tooltip->CurrentContent()->RTrans()->size(), (Vector2{300, 120}));
    }
}

// The second argument of the show data switches the placement's background: false for Top hides
// it, true for Bot shows it. The two calls also use different content, so both the old panel and
// the old placement must go.
TEST_F(TooltipTest, SecondShowHidesTheFirstAndContentIsMadeOnce) {
    tooltip->Show(Pos::Top, {{500, 500}, false, {200, 80}}, "TextButton",
                  UITooltipTextButton::Param{"m1", "ok", {}});
    UITooltipContent* first = tooltip->CurrentContent();
    EXPECT_FALSE(placements[1]->Background()->activeSelf());
    tooltip->Show(Pos::Bot, {{500, 500}, true, {200, 80}}, "Text", std::string("Hi"));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(placements[1]->gameObject()->activeSelf());
    EXPECT_TRUE(placements[4]->gameObject()->activeSelf());
    EXPECT_TRUE(placements[4]->Background()->activeSelf());
    EXPECT_EQ(static_cast<UITooltipText*>(tooltip->CurrentContent())->Txt()->text(), "Hi");

    // The panel is remembered across a third Show in another placement. Getting the same pointer
    // back proves that content is kept by name and reused.
    UITooltipContent* text = tooltip->CurrentContent();
    tooltip->Show(Pos::Left, {{10, 10}, true, {50, 50}}, "Text", std::string("Again"));
    EXPECT_EQ(tooltip->CurrentContent(), text);
    EXPECT_EQ(tooltip->GetContent("Text"), text);
}

TEST_F(TooltipTest, OverlayTapWhileGrowingShrinksFromTheCurrentScale) {
    tooltip->Show(Pos::Top, {{540, 960}, true, {100, 100}}, "Text", std::string("Tap"));
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(tooltip->IsActive());
    // Six frames are 0.1 s at 60 fps, enough to leave the starting scale of 0.3 but not to reach
    // 1.
    Frames(6);
    const float grown = placements[1]->Bubble()->localScale().x;
    EXPECT_GT(grown, 0.3f);
    EXPECT_LT(grown, 1.0f);
    // The tap switches off the overlay and the active state at once, although the bubble stays
    // visible while it shrinks.
    tooltip->OnBtnOverlayClick();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(tooltip->IsActive());
    Frames(1);
    // One frame later the scale must be below the value at the tap. A shrink that began from full
    // size would jump above it first.
    EXPECT_LT(placements[1]->Bubble()->localScale().x, grown);
    EXPECT_TRUE(placements[1]->gameObject()->activeSelf());
    Frames(40);
    EXPECT_FALSE(placements[1]->gameObject()->activeSelf());
    // The bubble ends at 0.3, the scale from which it grew, and its placement is hidden only once
    // the shrink is over.
    EXPECT_FLOAT_EQ(placements[1]->Bubble()->localScale().x, 0.3f);
}

TEST_F(TooltipTest, MissingContentAndMissingParamAreLogged) {
    EngineTest::LogCapture log;
    tooltip->Show(Pos::Top, {{0, 0}, true, {10, 10}}, "Nope", std::string("x"));
    EXPECT_TRUE(log.Contains("Not found tooltip content Nope"));
    EXPECT_TRUE(overlay->activeSelf());  // a tap still closes the empty bubble
    EXPECT_EQ(VisiblePlacements(), 1);

    int clicked = 0;
    tooltip->Show(Pos::Top, {{0, 0}, true, {10, 10}}, "TextButton",
                  UITooltipTextButton::Param{"Buy?", "Yes", [&] { ++clicked; }});
    auto* button = static_cast<UITooltipTextButton*>(tooltip->CurrentContent());
    // An empty std::any carries no param. The panel keeps the texts it had, but must drop the old
    // callback, or a tap would buy what an earlier Show offered.
    tooltip->Show(Pos::Top, {{0, 0}, true, {10, 10}}, "TextButton", std::any{});
    EXPECT_TRUE(log.Contains("Param is null"));
    EXPECT_EQ(button->TxtMessage()->text(), "Buy?");  // kept
    // Without a param the click still closes the tooltip; it just has nothing to call.
    button->OnClick();
    EXPECT_EQ(clicked, 0);  // the param was forgotten
    EXPECT_FALSE(tooltip->IsActive());

    tooltip->Show(Pos::Top, {{0, 0}, true, {10, 10}}, "TextButton",
                  UITooltipTextButton::Param{"Buy?", "Yes", [&] { ++clicked; }});
    // The button pointer is still good because the panel is reused. With a fresh param the click
    // runs the callback once and closes the overlay too.
    button->OnClick();
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(overlay->activeSelf());

    // Placements are numbered 0 to 11, so 12 is the first value out of range. It must end in a log
    // line, not in an index past the list.
    tooltip->Show(static_cast<Pos>(12), {{0, 0}, true, {10, 10}}, "Text", std::string("x"));
    EXPECT_TRUE(log.Contains("[UITooltip] no placement 12"));
}
