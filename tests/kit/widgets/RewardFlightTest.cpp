/*
 * Steps the HUD's animations through time and checks where things end up. A reward flight takes an
 * icon from a pool, pops it in, jumps it to the target found for the item type, starts the
 * target's punch, calls back and returns the icon. A second fixture puts settings on a manager's
 * stack and checks that HUD elements slide to the places the top one gives them. The last test
 * plays signed amounts that rise and go back to a pool of their own. Tweens, registrations and the
 * hub outlive a test, so they are reset before new objects are built.
 */
#include <gtest/gtest.h>

#include "kit/widgets/UIGlobal.h"
#include "kit/widgets/UIGlobalAnimationSetting.h"
#include "kit/widgets/UIGlobalAnimationSettingManager.h"
#include "kit/widgets/UIGlobalFlyup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/tween/TweenManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

using namespace Brisko::UI;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;
using Platform::UI::RectTransform;

namespace {

// A flying icon: image, icon, cell, jump and the pool marker.
std::shared_ptr<const Platform::Template> FlyingIconTemplate() {
    using J = nlohmann::json;
    // A "ref" wires a field to the component with that id in the same template: the jump item 7
    // points to the jump 5 and the cell 4, the cell to the icon 3, the icon to the image 2. Id 1
    // is taken by the root object, and a changed id needs its refs changed too.
    J comps = J::array({J{{"type", "Image"}, {"id", 2}},
                        J{{"type", "UIIcon"}, {"id", 3}, {"fields", {{"_imgIcon", {{"ref", 2}}}}}},
                        J{{"type", "UIItem"}, {"id", 4}, {"fields", {{"_uIIcon", {{"ref", 3}}}}}},
                        J{{"type", "RectTransformDoJump"}, {"id", 5}},
                        J{{"type", "BriskoObjectPoolItem"}, {"id", 6}},
                        J{{"type", "UIGlobalDoJumpItem"},
                          {"id", 7},
                          {"fields", {{"_jumpComp", {{"ref", 5}}}, {"_uiItem", {{"ref", 4}}}}}}});
    return Platform::Template::FromJson(
        {{"root", {{"name", "FlyIcon"}, {"id", 1}, {"transform", "RectTransform"}, {"components", comps}}}},
        "FlyIcon");
}

// Works with a single pooled icon, so a test can hold one pointer to it: once the icon is back in
// the pool, the next flight uses the same object.
class RewardFlightTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Tweening::TweenManager::Instance().KillAll();
        UIGlobal::ResetForTests();
        UIGlobalDoJumpItem::ResetForTests();
        UIIcon::ResetForTests();
        // The look-up finds no sprite for any name, so the flights run without artwork.
        UIIcon::RegisterAtlas([](const std::string&, const std::string&) { return std::nullopt; });

        auto* hubObj = GameObject::Create("UIGlobal");
        hub = hubObj->AddComponent<UIGlobal>();
        jump = hubObj->AddComponent<UIGlobalDoJump>();
        pool = hubObj->AddComponent<Brisko::Utils::BriskoObjectPool>();
        pool->SetContainer(hubObj->transform());
        pool->SetPrefab(FlyingIconTemplate());
        jump->SetPool(pool);
        // Only the jump is wired here; the first part, the HUD animation, is what HudSettingTest
        // supplies instead.
        hub->SetParts(nullptr, jump, nullptr);

        auto* targetObj = GameObject::Create("GemBar");
        targetObj->transform()->SetPosition({500, 900, 0});
        target = targetObj->AddComponent<UIGlobalDoJumpTarget>();

        // The pool's one icon learns the HUD's targets, then goes back.
        icon = pool->Get()->GetComponent<UIGlobalDoJumpItem>();
        icon->AddRegister("GemBar", target);
        // Switching the object off is what returns it to the pool, and the flights end the same
        // way.
        icon->gameObject()->SetActive(false);
        // A target is found in two steps: the function turns the item type into a name, and the
        // name leads to a registered target. "Gem" gives "GemBar" and so the target above; other
        // types give "Nowhere", which has no target.
        UIGlobalDoJumpItem::Register(
            [](const std::string& type) { return type == "Gem" ? "GemBar" : "Nowhere"; });
    }
    void TearDown() override {
        Platform::Tweening::TweenManager::Instance().KillAll();
        UIGlobalDoJumpItem::ResetForTests();
        UIIcon::ResetForTests();
        EngineFixture::TearDown();
    }
    // Turns seconds into whole frames at 60 per second. Adding 0.5 rounds to the nearest frame, so
    // a product that falls just below a whole number, such as 101.99 for 1.7 s, still gives 102.
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    Vector3 IconScale() const { return icon->transform()->localScale(); }

    UIGlobal* hub = nullptr;
    UIGlobalDoJump* jump = nullptr;
    Brisko::Utils::BriskoObjectPool* pool = nullptr;
    UIGlobalDoJumpTarget* target = nullptr;
    UIGlobalDoJumpItem* icon = nullptr;
};

}  // namespace

// The checks sample one flight: the icon grows from nothing during the first second, jumps during
// the next, lands at about 2 s, and the punch is over by 2.7 s.
TEST_F(RewardFlightTest, IconPopsJumpsLandsAndTheTargetPunches) {
    int landed = 0;
    bool punchingAtCallback = false;
    auto flight = jump->PlayAsync(ItemInfo{"2", "Gem", 5, {}}, {100, 200}, [&] {
        ++landed;
        // Read inside the callback, since checks made after the frame couldn't tell which of the
        // two came first.
        punchingAtCallback = target->IsPunching();
    });
    ASSERT_TRUE(icon->gameObject()->activeSelf());
    // No frame has run yet: PlayAsync itself places the icon at the start point and sets its scale
    // to zero.
    EXPECT_EQ(icon->transform()->position(), (Vector3{100, 200, 0}));
    EXPECT_EQ(IconScale(), (Vector3{0, 0, 0}));
    EXPECT_EQ(icon->GetComponent<UIItem>()->Quantity, 5);

    Run(0.5f);
    EXPECT_GT(IconScale().x, 0.5f);  // popping in
    Run(1.0f);                       // 1.5 s: half way through the jump
    const Vector3 mid = icon->transform()->position();
    EXPECT_GT(mid.x, 100.0f);
    EXPECT_LT(mid.x, 500.0f);
    EXPECT_LT(IconScale().x, 1.0f);  // shrinking towards 0.5
    EXPECT_EQ(landed, 0);
    EXPECT_FALSE(target->IsPunching());

    Run(0.6f);  // 2.1 s: landed
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(punchingAtCallback);  // the callback follows the punch's start
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 1u);
    // A returned icon keeps its last position, so the landing point can still be read.
    EXPECT_NEAR(icon->transform()->position().x, 500.0f, 0.01f);
    EXPECT_NEAR(icon->transform()->position().y, 900.0f, 0.01f);

    Run(0.6f);
    EXPECT_FALSE(target->IsPunching());
    // The punch must leave the scale exactly as it was, or repeated landings would make the target
    // drift in size.
    EXPECT_EQ(target->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(RewardFlightTest, RoutineFormRunsOnTheHubAndEndsWhenTheIconLands) {
    // The same flight without a callback, started as a coroutine whose end marks the landing.
    Platform::Async::Coroutine running = jump->Play(ItemInfo{"2", "Gem", 1, {}}, {0, 0});
    ASSERT_TRUE(running.IsValid());
    Run(1.9f);
    EXPECT_TRUE(running.IsRunning());
    // Landing is due at about 2 s, so it falls between the check at 1.9 s and the one at 2.1 s.
    Run(0.2f);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_TRUE(target->IsPunching());
    EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(RewardFlightTest, TargetDestroyedMidFlightStillEndsTheFlight) {
    int landed = 0;
    auto flight = jump->PlayAsync(ItemInfo{"2", "Gem", 5, {}}, {100, 200}, [&] { ++landed; });
    Run(1.5f);
    // At 1.5 s the icon is in the middle of its jump, so the flight has already chosen its target
    // and must cope with losing it.
    Platform::Object::Destroy(target->gameObject());
    Run(0.7f);
    EXPECT_TRUE(flight.IsCompleted());
    // The callback doesn't depend on the punch: it comes once even with no target left to punch.
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_EQ(pool->InactiveCount(), 1u);
}

TEST_F(RewardFlightTest, FlightsWithoutATargetEndAtOnceWithoutTheCallback) {
    struct Case {
        const char* name;
        bool registerFunction;
        const char* type;
        bool logged;
    };
    for (const Case& c :
         {Case{"no target function", false, "Gem", true}, Case{"unknown type", true, "Cash", false}}) {
        SCOPED_TRACE(c.name);
        // SetUp has already registered a function, so the first case has to clear it, and the
        // second has to put one back because both run on the same fixture. "Cash" then leads to
        // "Nowhere", under which no target is registered.
        if (c.registerFunction)
            UIGlobalDoJumpItem::Register(
                [](const std::string& type) { return type == "Gem" ? "GemBar" : "Nowhere"; });
        else
            UIGlobalDoJumpItem::ResetForTests();
        EngineTest::LogCapture log;
        int landed = 0;
        auto flight = jump->PlayAsync(ItemInfo{"1", c.type, 5, {}}, {0, 0}, [&] { ++landed; });
        // Complete on return, before a single frame; nothing is left waiting.
        EXPECT_TRUE(flight.IsCompleted());
        EXPECT_EQ(log.Contains("Please register get target function first"), c.logged);
        EXPECT_FALSE(icon->gameObject()->activeSelf());
        // Longer than a whole flight of about 2 s, so a late callback would show.
        Run(2.5f);
        EXPECT_EQ(landed, 0);
    }
}

// The pool may hand a recalled icon to a new flight while the old one still waits; the old
// flight must leave it alone.
TEST_F(RewardFlightTest, RecalledIconReusedByANewFlightIsLeftToIt) {
    int first = 0, second = 0;
    auto a = jump->PlayAsync(ItemInfo{"2", "Gem", 1, {}}, {0, 0}, [&] { ++first; });
    Run(0.5f);
    // Recalls the icon half a second in without ending the first flight, which goes on waiting.
    pool->RemoveAll();
    auto b = jump->PlayAsync(ItemInfo{"2", "Gem", 2, {}}, {10, 10}, [&] { ++second; });
    EXPECT_EQ(pool->CreatedCount(), 1u);  // the same icon
    Run(1.7f);                            // the first flight would have landed by now
    // 2.2 s after the first start but only 1.7 s into the second flight. The first must neither
    // call back nor switch off the icon, which is still on its way for the second; 0.5 s later
    // that one has landed.
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    Run(0.5f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(icon->gameObject()->activeSelf());
}

TEST_F(RewardFlightTest, SpriteFlightGoesBetweenTwoScreenPoints) {
    // The end point is given directly, so no target is looked up and none punches. An empty sprite
    // pointer is accepted.
    auto flight = jump->PlayAsync(UIIcon::SpritePtr{}, 3, {0, 0}, {300, 400});
    Run(2.1f);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_NEAR(icon->transform()->position().x, 300.0f, 0.01f);
    EXPECT_NEAR(icon->transform()->position().y, 400.0f, 0.01f);
    EXPECT_FALSE(target->IsPunching());
    EXPECT_FALSE(icon->gameObject()->activeSelf());
}

// --- the HUD setting stack ---------------------------------------------------------------

namespace {

// Builds a canvas with two HUD elements and a hub that places them, so that a test can push
// settings to the manager and read positions and alpha.
class HudSettingTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Platform::Tweening::TweenManager::Instance().KillAll();
        UIGlobal::ResetForTests();
        UIGlobalAnimationSettingManager::Instance().ResetForTests();

        auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        root = static_cast<RectTransform*>(canvas->transform());
        root->SetSizeDelta({1000, 2000});
        cash = MakeElement("Cash");
        gem = MakeElement("Gem");

        auto* hubObj = GameObject::Create("UIGlobal");
        // Stays off until the elements and parts are set, because waking is the moment the
        // elements are placed.
        hubObj->SetActive(false);
        anim = hubObj->AddComponent<UIGlobalAnimation>();
        anim->SetItems({cash, gem});
        hub = hubObj->AddComponent<UIGlobal>();
        hub->SetParts(anim, nullptr, nullptr);
        hubObj->SetActive(true);  // wakes up: every element snaps to its hidden place
    }
    void TearDown() override {
        Platform::Tweening::TweenManager::Instance().KillAll();
        UIGlobalAnimationSettingManager::Instance().ResetForTests();
        EngineFixture::TearDown();
    }
    UIGlobalAnimationItem* MakeElement(const char* name) {
        auto* go = GameObject::CreateWith<RectTransform>(name, root);
        go->AddComponent<Platform::UI::CanvasGroup>();
        auto* item = go->AddComponent<UIGlobalAnimationItem>();
        auto* rt = static_cast<RectTransform*>(go->transform());
        // Neither the hidden nor the shown place, so a test can tell that waking really moved the
        // element.
        rt->SetAnchoredPosition({0, 40});
        item->SetParts(name, root, rt, go->GetComponent<Platform::UI::CanvasGroup>());
        // The two resting places, measured from the anchors. A setting that gives no position of
        // its own sends the element to the second.
        item->_diablePos = {0, -300};
        item->_enablePos = {0, 100};
        return item;
    }
    // An item holds the element's name, whether it is shown, whether it has its own position, and
    // then the corner and offset for that position, which matter only if the third value is true.
    // Each call makes a new object, and the tests tell settings apart by pointer, not by name.
    static SettingInfoPtr Setting(std::string name, std::vector<SettingItemInfo> items) {
        auto s = std::make_shared<SettingInfo>();
        s->Name = std::move(name);
        s->LstItems = std::make_shared<std::vector<SettingItemInfo>>(std::move(items));
        return s;
    }
    static Vector2 Pos(UIGlobalAnimationItem* e) {
        return static_cast<RectTransform*>(e->transform())->anchoredPosition();
    }
    static float Alpha(UIGlobalAnimationItem* e) {
        return e->GetComponent<Platform::UI::CanvasGroup>()->alpha;
    }
    // 40 frames are two thirds of a second at 60 per second, which outlasts a slide.
    static void Settle() { Frames(40); }

    RectTransform* root = nullptr;
    UIGlobalAnimationItem* cash = nullptr;
    UIGlobalAnimationItem* gem = nullptr;
    UIGlobalAnimation* anim = nullptr;
    UIGlobal* hub = nullptr;
    UIGlobalAnimationSettingManager& manager = UIGlobalAnimationSettingManager::Instance();
};

}  // namespace

TEST_F(HudSettingTest, ElementsStartHiddenAndSlideToTheTopSetting) {
    // Read before a frame has run, so the hidden state is set at once and not by a slide.
    EXPECT_EQ(Pos(cash), (Vector2{0, -300}));
    EXPECT_FLOAT_EQ(Alpha(cash), 0.0f);

    // Cash placed from the canvas's upper-right corner while it keeps its centre anchors.
    auto a = Setting("A", {{"Cash", true, false, {}, {}}});
    auto b = Setting(
        "B", {{"Cash", true, true, TextAnchor::UpperRight, {-50, -50}}, {"Gem", true, false, {}, {}}});
    manager.Add(a);
    Settle();
    EXPECT_EQ(Pos(cash), (Vector2{0, 100}));
    EXPECT_EQ(Pos(gem), (Vector2{0, -300}));  // missing from the setting: hidden
    EXPECT_FLOAT_EQ(Alpha(cash), 1.0f);

    manager.Add(b);
    Settle();
    // The canvas is 1000 x 2000, so its upper-right corner lies at (500, 1000) from the centre;
    // the offset of (-50, -50) makes that (450, 950).
    EXPECT_EQ(Pos(cash), (Vector2{450, 950}));
    EXPECT_EQ(Pos(gem), (Vector2{0, 100}));
    EXPECT_EQ(anim->CurrentInfo(), b);
}

TEST_F(HudSettingTest, RemovingAScreenBelowTheTopKeepsTheLayoutAndTheLastLeavesTheDefault) {
    auto a = Setting("A", {{"Cash", true, false, {}, {}}});
    auto b = Setting("B", {{"Gem", true, false, {}, {}}});
    manager.Add(a);
    manager.Add(b);
    Settle();
    // The setting lies under b, so taking it out must not touch the layout that is showing.
    manager.Remove(a);
    Settle();
    EXPECT_EQ(anim->CurrentInfo(), b);  // not re-applied
    EXPECT_EQ(Pos(gem), (Vector2{0, 100}));
    EXPECT_EQ(Pos(cash), (Vector2{0, -300}));

    manager.Remove(b);
    Settle();
    // Removing the last screen doesn't empty the stack: one default setting remains, and under it
    // Gem is hidden.
    ASSERT_EQ(manager.Settings().size(), 1u);
    EXPECT_NE(manager.Settings()[0], b);
    EXPECT_EQ(Pos(gem), (Vector2{0, -300}));
    EXPECT_FLOAT_EQ(Alpha(gem), 0.0f);
    EXPECT_EQ(anim->VisibleSettings().size(), 1u);

    manager.Remove(b);  // no longer there: nothing changes
    // Both calls ignore null, so the default remains the only entry.
    manager.Remove(nullptr);
    manager.Add(nullptr);
    EXPECT_EQ(manager.Settings().size(), 1u);
}

TEST_F(HudSettingTest, ClosingTheTopScreenRestoresTheOneBelowAndReAddingMovesToTop) {
    auto a = Setting("A", {{"Cash", true, false, {}, {}}});
    auto b = Setting("B", {{"Gem", true, false, {}, {}}});
    manager.Add(a);
    manager.Add(b);
    // Adding a setting that is already on the stack moves it: the order a, b becomes b, a, and the
    // layout follows.
    manager.Add(a);  // back on top, applied again
    Settle();
    EXPECT_EQ(manager.Settings().back(), a);
    EXPECT_EQ(Pos(cash), (Vector2{0, 100}));
    EXPECT_EQ(Pos(gem), (Vector2{0, -300}));
    // Taking away the top setting does apply a layout, that of the one it uncovers.
    manager.Remove(a);
    Settle();
    EXPECT_EQ(anim->CurrentInfo(), b);
    EXPECT_EQ(Pos(gem), (Vector2{0, 100}));
    EXPECT_EQ(Pos(cash), (Vector2{0, -300}));
}

TEST_F(HudSettingTest, AnElementAlreadyHiddenKeepsItsAlpha) {
    // A value that neither hiding nor showing would leave behind, so a fresh hide would be
    // noticed.
    cash->GetComponent<Platform::UI::CanvasGroup>()->alpha = 0.7f;
    // Goes straight to the animation, past the manager. A list without Cash means hide it, which
    // it already is.
    anim->Setup(Setting("Empty", {}));
    EXPECT_FLOAT_EQ(Alpha(cash), 0.7f);
    EXPECT_FALSE(cash->IsSliding());
}

TEST_F(HudSettingTest, SettingComponentFollowsItsScreensLifeAndNamesItselfWhenShown) {
    auto* screen = GameObject::Create("ShopScreen");
    // Off while the component is set up, so that its first enabling already sees the setting and
    // both flags.
    screen->SetActive(false);
    auto* setting = screen->AddComponent<UIGlobalAnimationSetting>();
    setting->SetInfo(Setting("", {{"Gem", true, false, {}, {}}}));
    setting->_showOnEnable = true;
    setting->_hideOnDisable = true;
    screen->SetActive(true);
    EXPECT_EQ(manager.Settings().back(), setting->Info());
    screen->SetActive(false);
    ASSERT_EQ(manager.Settings().size(), 1u);
    EXPECT_NE(manager.Settings()[0], setting->Info());  // the default took its place

    // The screen is still switched off: Show puts the setting on the stack without waiting for it
    // to be enabled.
    setting->Show();
    EXPECT_EQ(setting->Info()->Name, "ShopScreen");
    EXPECT_EQ(manager.Settings().back(), setting->Info());
}

// --- fly-up texts -------------------------------------------------------------------------

TEST_F(RewardFlightTest, FlyupShowsTheSignedAmountRisesOneUnitAndReturns) {
    using J = nlohmann::json;
    // Refs may reach into child objects: 11 and 21 are the Text components on the Plus and Minus
    // children built below.
    J comps = J::array({J{{"type", "Image"}, {"id", 2}},
                        J{{"type", "UIIcon"}, {"id", 3}, {"fields", {{"_imgIcon", {{"ref", 2}}}}}},
                        J{{"type", "BriskoObjectPoolItem"}, {"id", 4}},
                        J{{"type", "UIGlobalFlyupItem"},
                          {"id", 5},
                          {"fields",
                           {{"_uiIcon", {{"ref", 3}}},
                            {"_txtQuatity", {{"ref", 11}}},
                            {"_txtNegativeQuatity", {{"ref", 21}}}}}}});
    J children = J::array(
        {J{{"name", "Plus"}, {"id", 10}, {"components", J::array({J{{"type", "Text"}, {"id", 11}}})}},
         J{{"name", "Minus"}, {"id", 20}, {"components", J::array({J{{"type", "Text"}, {"id", 21}}})}}});
    auto tpl = Platform::Template::FromJson(
        {{"root", {{"name", "Flyup"}, {"id", 1}, {"components", comps}, {"children", children}}}}, "Flyup");
    // A second pool on the same object as the fixture's, so the fly-up has to be told which one to
    // use.
    auto* flyPool = hub->gameObject()->AddComponent<Brisko::Utils::BriskoObjectPool>();
    flyPool->SetPrefab(tpl);
    auto* flyup = hub->gameObject()->AddComponent<UIGlobalFlyup>();
    flyup->SetPool(flyPool);

    struct Case {
        int quantity;
        const char* plus;
        const char* minus;
    };
    // Positive amounts go to the plus text with a sign added. Zero counts with the negatives and
    // appears there as a plain "0", while -5 brings its own sign.
    for (const Case& c : {Case{12, "+12", ""}, Case{0, "", "0"}, Case{-5, "", "-5"}}) {
        SCOPED_TRACE(c.quantity);
        UIGlobalFlyupItem* item = flyup->Play(ItemInfo{"1", "Cash", c.quantity, {}}, {200, 300});
        ASSERT_NE(item, nullptr);
        auto* plus = item->transform()->Find("Plus")->gameObject()->GetComponent<Platform::UI::Text>();
        auto* minus = item->transform()->Find("Minus")->gameObject()->GetComponent<Platform::UI::Text>();
        EXPECT_EQ(plus->text(), c.plus);
        EXPECT_EQ(minus->text(), c.minus);
        // The text lives for about one second: still there at 0.95 s, back in the pool by 1.05 s.
        Run(0.95f);
        EXPECT_TRUE(item->gameObject()->activeSelf());
        Run(0.1f);
        EXPECT_FALSE(item->gameObject()->activeSelf());
        EXPECT_NEAR(item->transform()->position().y, 301.0f, 0.01f);
    }
    // Three plays share one object, because each had gone back before the next began.
    EXPECT_EQ(flyPool->CreatedCount(), 1u);
}
