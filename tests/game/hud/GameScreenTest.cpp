// The main game screen built from its shipped template: what the level start shows, the buff
// badges against the buff panel as buffs start and end, the panel's rows and labels, and the
// guided unlocks' hand queue.
#include <gtest/gtest.h>

#include "game/hud/GameScreenLayout.h"
#include "game/hud/UIBuffGeneral.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/places/entities/BonusController.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Template.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Game::UI::UIElement;
using Game::UI::UIGameView;
using Platform::GameObject;

namespace {

// The tests drive the screen through its public calls (toggles, countdown reports, refill cycle)
// and read the outcome back from the built layout. SetUp here leaves the level start out: a test
// that needs it calls screen->SetUp() itself, after installing the callbacks it wants.
class GameScreenTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The content folder is a global setting, so the previous one is kept for TearDown to put
        // back.
        _content = Platform::Paths::ContentDir();
        Platform::Paths::SetContentDir(MOORVALE_SOURCE_DIR "/content");
        auto* go = GameObject::Create("GamePlay");
        // The object stays off until the component has its template and its buff count, so
        // activation finds both in place. Layout() is asked for before that, so it must be able to
        // build while the object is inactive.
        go->SetActive(false);
        screen = go->AddComponent<UIGameView>();
        screen->SetScreenTemplate(Platform::TemplateRef("Prefab/UI/GameScreen"));
        // Read at call time: a test changes the buff count by assigning running, and does so
        // before the countdown report that should see it.
        screen->CurrentBuffCount = [this] { return running; };
        ASSERT_NE(screen->Layout(), nullptr) << "the shipped template builds";
        go->SetActive(true);
    }
    void TearDown() override {
        Platform::Paths::SetContentDir(_content);
        EngineFixture::TearDown();
    }
    bool On(UIElement e) { return screen->IsElementActive(e); }
    std::string TextOf(Platform::Handle<Platform::UI::Text> Game::UI::GameScreenLayout::*field) {
        auto* t = (screen->Layout()->*field).Get();
        return t ? t->text() : "<none>";
    }
    Game::UI::UIBuffGeneral* Panel() { return screen->Layout()->_uiBuffGeneral.Get(); }

    UIGameView* screen = nullptr;
    int running = 0;
    std::filesystem::path _content;
};

TEST_F(GameScreenTest, EveryElementHasAnObjectAndLevelStartSetsTheBeginnerScreen) {
    // Counts on None coming after the real elements and on their values running from 0 without
    // gaps; an element declared after None would go unchecked.
    for (int e = 0; e < static_cast<int>(UIElement::None); ++e)
        EXPECT_TRUE(screen->UIElemetDictionary().count(static_cast<UIElement>(e))) << "element " << e;
    screen->SetUp();
    // Fresh world 1: the fund and world map show; the later features wait for their rules.
    EXPECT_TRUE(On(UIElement::FundBtn));
    EXPECT_TRUE(On(UIElement::WorldMap));
    for (UIElement off : {UIElement::SkillTreeBtn, UIElement::DailyQuestBtn, UIElement::PassBtn,
                          UIElement::BuffGeneral, UIElement::BuffSpeedTimer, UIElement::CollectAllCoins,
                          UIElement::EndlessOfferBtn, UIElement::SEIWallet, UIElement::PetButtons})
        EXPECT_FALSE(On(off)) << static_cast<int>(off);
    EXPECT_FALSE(On(UIElement::ShopBtn)) << "the shop keeps its template state (off)";
    // Nothing is asserted afterwards; the test passes as long as the call returns.
    screen->ToggleUIElement(UIElement::None, true);  // no object: ignored
}

TEST_F(GameScreenTest, OneBuffShowsItsBadgeSeveralShowThePanel) {
    screen->SetUp();
    running = 1;
    // 3900 s is 65 minutes; the label drops the whole hour and keeps the remaining 300 s, hence
    // "05:00".
    screen->Countdowns().CountDownBuffSpeed(3900);
    EXPECT_TRUE(On(UIElement::BuffSpeedTimer));
    EXPECT_FALSE(On(UIElement::BuffGeneral));
    EXPECT_EQ(TextOf(&Game::UI::GameScreenLayout::_txtCounter), "05:00")
        << "1 h 5 min shows minutes and seconds";

    running = 2;  // a carry buff starts
    screen->Countdowns().CountDownBuffCarry(40);
    screen->Countdowns().CountDownBuffSpeed(3899);
    EXPECT_TRUE(On(UIElement::BuffGeneral));
    EXPECT_FALSE(On(UIElement::BuffSpeedTimer));
    EXPECT_FALSE(On(UIElement::BuffCarryTimer));

    running = 1;  // the speed buff ends; the carry buff's next report takes its badge back
    // A report of 0 marks the end of that buff. The count is already 1 by now, so the carry report
    // that follows finds a single buff and swaps the panel for its own badge.
    screen->Countdowns().CountDownBuffSpeed(0);
    screen->Countdowns().CountDownBuffCarry(39);
    EXPECT_FALSE(On(UIElement::BuffGeneral));
    EXPECT_TRUE(On(UIElement::BuffCarryTimer));
    EXPECT_EQ(TextOf(&Game::UI::GameScreenLayout::_txtBuffCarryCounter), "00:39");

    running = 0;
    screen->Countdowns().CountDownBuffCarry(0);
    EXPECT_FALSE(On(UIElement::BuffGeneral));
    EXPECT_FALSE(On(UIElement::BuffCarryTimer));
}

TEST_F(GameScreenTest, BuffPanelRowsCountAndSoonestTime) {
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->Setup(nullptr);
    int count = 0, soonest = 0;
    // Both sources are replaced after Setup, so the panel reads these locals and the test decides
    // what counts as running.
    panel->CurrentBuffCount = [&] { return count; };
    panel->MinRemainingBuffTime = [&] { return soonest; };
    auto* layout = panel->gameObject();
    auto text = [&](const char* path) {
        auto* t = layout->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<Platform::UI::Text>()->text() : std::string("<none>");
    };
    // Reads the row's own flag, so it also answers while the panel is still closed. The path must
    // exist in the template, as the result of Find is used directly.
    auto rowOn = [&](const char* path) {
        return layout->transform()->Find(path)->gameObject()->activeSelf();
    };

    count = 1, soonest = 40;
    panel->CountDownBuffCarry(40);
    EXPECT_TRUE(rowOn("Strip/BuffCarry"));
    EXPECT_FALSE(rowOn("Strip/BuffSpeed"));
    EXPECT_EQ(text("Count"), "1");
    EXPECT_EQ(text("Soonest"), "00:40") << "only the running buff counts for the soonest time";

    panel->OnClickButton();
    EXPECT_TRUE(panel->IsExpanding());
    // The count goes up before the report, since the report is what refreshes the label.
    count = 2;
    panel->CountDownBuffSpeed(300);
    EXPECT_TRUE(rowOn("Strip/BuffSpeed")) << "a buff that starts while open shows its row";
    EXPECT_EQ(text("Count"), "2");
    count = 1;
    panel->CountDownBuffCarry(0);
    EXPECT_FALSE(rowOn("Strip/BuffCarry"));
    EXPECT_EQ(text("Count"), "1");
    panel->ForceClose();
    EXPECT_FALSE(panel->IsExpanding());
}

TEST_F(GameScreenTest, AGuidedUnlockQueuesTheHandAndItsTapRunsTheGuide) {
    int tapped = 0;
    screen->ToggleUIElement(UIElement::CompassBtn, true, true, -90, [&] { ++tapped; });
    // Adding 10 rather than 1 makes the order visible: after one tap the total is 1 if the first
    // guide ran, but 10 if the second did.
    screen->ToggleUIElement(UIElement::SkillTreeBtn, true, true, 90, [&] { tapped += 10; });
    ASSERT_EQ(screen->HandQueue().size(), 2u);
    EXPECT_EQ(screen->HandQueue()[0].angle, -90);
    EXPECT_TRUE(On(UIElement::CompassBtn));
    EXPECT_TRUE(screen->TapHand());
    EXPECT_EQ(tapped, 1) << "the first queued guide runs first";
    EXPECT_TRUE(screen->TapHand());
    EXPECT_EQ(tapped, 11);
    // Both guides have been used up, so a further tap has nothing to run and says so.
    EXPECT_FALSE(screen->TapHand());
}

}  // namespace

namespace {

TEST_F(GameScreenTest, ViewManagerWithoutAViewAnswersQuietly) {
    // Reset before and after, so the test neither starts from an earlier manager nor leaves its
    // own behind.
    Game::UI::UIGameViewManager::ResetForTests();
    auto* views = GameObject::Create("Views")->AddComponent<Game::UI::UIGameViewManager>();
    EXPECT_EQ(views->GetCurrentView(), "") << "before any view was shown";
    // The game screen is placed in the scene, never made from a template: without it, nothing shows.
    EXPECT_FALSE(views->IsViewVisible(Game::UI::UIViewName::GamePlay)) << "no view of that name";
    views->ShowView(Game::UI::UIViewName::GamePlay);
    EXPECT_EQ(views->GetCurrentView(), "");
    Game::UI::UIGameViewManager::ResetForTests();
}

TEST_F(GameScreenTest, TheRefillCycleShowsOneOfferedRefillAtATimeForUpToTenSeconds) {
    Platform::Application::SetHeadlessFrameStep(0.05);
    // The toilet has no refill bonus in this level; the sauna's is on offer; the tea room's is
    // taken part way through its showing.
    bool teaOffered = true;
    // Three answers: no value means the level has no such bonus, true means it is on offer, false
    // means it exists but is not on offer now.
    screen->Refills().RefillBonusOffered = [&](UIElement e) -> std::optional<bool> {
        if (e == UIElement::RefillToilet) return std::nullopt;
        if (e == UIElement::RefillSauna) return true;
        return teaOffered;
    };
    screen->SetUp();
    std::vector<UIElement> shown;
    auto tick = [&](double seconds) {
        // Turns seconds into 0.05 s frames; the added 0.5 rounds to the nearest, so 1.05 s gives
        // 21 frames even if the division lands just below.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            Frames(1);
            int on = 0;
            for (UIElement e : {UIElement::RefillToilet, UIElement::RefillSauna, UIElement::RefillTeaRoom})
                on += On(e);
            // A failure here leaves only this lambda; the test body carries on after the tick.
            ASSERT_LE(on, 1) << "at most one refill button at a time";
            const UIElement now = screen->Refills().RefillShown();
            // Records a refill only when it differs from the last one recorded, so many frames of
            // one showing make one entry.
            if (now != UIElement::None && (shown.empty() || shown.back() != now)) shown.push_back(now);
        }
    };
    // Running time after each tick: 0.4 s (toilet not yet skipped), 0.7 s (sauna on since about
    // 0.5 s), 10.2 s (still within its ten seconds), 11.2 s (tea room's turn).
    tick(0.4);
    EXPECT_EQ(screen->Refills().RefillShown(), UIElement::None)
        << "a missing bonus is skipped after half a second";
    tick(0.3);
    EXPECT_TRUE(On(UIElement::RefillSauna));
    tick(9.5);
    EXPECT_TRUE(On(UIElement::RefillSauna)) << "shown up to ten seconds";
    tick(1.0);
    EXPECT_FALSE(On(UIElement::RefillSauna));
    EXPECT_TRUE(On(UIElement::RefillTeaRoom));
    teaOffered = false;
    // One frame more than the second within which the withdrawn offer must be noticed.
    tick(1.05);
    EXPECT_FALSE(On(UIElement::RefillTeaRoom)) << "a bonus taken meanwhile hides within a second";
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], UIElement::RefillSauna) << "in the list's order, the missing toilet skipped";
    EXPECT_EQ(shown[1], UIElement::RefillTeaRoom);
    EXPECT_EQ(UIGameView::GetBonusViewTypeFromUIElement(UIElement::RefillTeaRoom),
              static_cast<Game::Level::BonusViewType>(5));
    EXPECT_EQ(UIGameView::GetBonusViewTypeFromUIElement(UIElement::ShopBtn),
              static_cast<Game::Level::BonusViewType>(12));
}

}  // namespace
