// The onboarding chain of a world, driven by the actions the level reports: reports count after
// their delay toward the first goal of their type (also ahead of time), a claim pays its goal's
// reward once, the chain is saved and restored mid-way, a saved empty chain hides the quests, a junk
// one is rebuilt, and reports still waiting when the level unloads are dropped. Then the card on the
// game screen: it claims a finished goal only in free play, flies the reward and sets up the next.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/level/GameManager.h"
#include "game/hud/GameScreenLayout.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/progression/OnboardingQuestController.h"
#include "game/progression/UIOnboardingQuestPopup.h"
#include "game/states/GamePlayState.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/injection/Context.h"
#include "kit/core/timer/Timer.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/storage/KeyValueStore.h"
#include "tests/game/hud/GameScreenSupport.h"

namespace {

using Game::Progression::OnboardingQuestController;
using Game::Progression::UIOnboardingQuestPopup;
using Type = Game::Progression::OnBoardingQuestType;

// Builds one row of a saved chain as JSON text; callers join rows with commas and put them in
// square brackets. Entry(0, 1, 20, 0, 0, 1, true) is goal 0 with requirement 1, 20 coins, progress
// 1 and already claimed. Hotel is fixed at 1, so the rows belong under the world 1 key
// OnboardingQuestList1.
std::string Entry(int id, int requirement, int coin, int gem, int token, int progress = 0,
                  bool claimed = false) {
    return R"({"QuestRecord":{"QuestId":)" + std::to_string(id) + R"(,"Description":"goal)" +
           std::to_string(id) + R"(","Requirement":)" + std::to_string(requirement) + R"(,"Coin":)" +
           std::to_string(coin) + R"(,"Gem":)" + std::to_string(gem) + R"(,"Token":)" +
           std::to_string(token) + R"(,"Hotel":1},"IsClaimed":)" + (claimed ? "true" : "false") +
           R"(,"QuestProgress":)" + std::to_string(progress) + "}";
}

// Holds one controller for the whole test and a replaceable level around it, so a test can end a
// level and start another on the same store, as a restart would.
class OnboardingQuestTest : public GameScreenTest::ShippedLevelFixture {
protected:
    void SetUp() override {
        ShippedLevelFixture::SetUp();
        // Seconds divides by this same 0.01, so the two numbers must change together or the waits
        // in the tests no longer mean seconds.
        Platform::Application::SetHeadlessFrameStep(0.01);
        Orl::Config::ConfigManager::Init();
        // The cash figures in the tests count from this 100: a goal paying 50 coins leaves 150.
        Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":1})");
        // The event list is static and outlives a test, so it is cleared here for the counts to
        // start from zero.
        Brisko::Analytics::AnalyticsManager::ResetForTests();
        Dask::UI::UIInputBlockingPanel::ResetForTests();
        onboarding = Platform::GameObject::Create("Onboarding")->AddComponent<OnboardingQuestController>();
    }
    // The context was given a raw pointer to the game manager, so it goes before gm does. The
    // level scope goes before both, which cancels pending waits while the objects they use still
    // exist.
    void TearDown() override {
        Game::UI::UIGameViewManager::ResetForTests();
        level.reset();
        Game::States::GamePlayState::gameManager.reset();
        context.reset();
        gm.reset();
        Orl::Config::ConfigManager::Clear();
        ShippedLevelFixture::TearDown();
    }
    // A level of the given world on the current store: its registry, its cancellation and the
    // chain loaded as the play state loads it.
    void StartLevel(int world = 1) {
        // Makes a second call act as a restart. Assigning a new context or scope builds the new
        // one before the old one is destroyed, so without this two levels would overlap for a
        // moment.
        EndLevel();
        // World 1 leaves the stored model alone, so what a test or an earlier level saved survives
        // the restart. Another world overwrites it, and this has to happen before the game manager
        // is created below.
        if (world != 1)
            Platform::PlayerPrefs::SetString("model",
                                             R"({"Cash":100,"Hotel":)" + std::to_string(world) + "}");
        gm = std::make_shared<Game::GameManager>(config);
        context = std::make_unique<Injection::Context>();
        context->Install(gm.get(), &timer, &config);
        Game::States::GamePlayState::gameManager = gm;
        level = std::make_unique<Platform::Async::CancellationScope>();
        // Makes the level's token the current one until this method returns, so waits begun by
        // Initialize end with the level. The scope must therefore exist before this line, and
        // Initialize must come after it.
        Platform::Async::CancellationToken::Use use(level->Token());
        onboarding->Initialize();
    }
    // The play state's end: its scope cancelled, its registry gone.
    void EndLevel() {
        // Cancelling comes first: a delayed report still waiting must be dropped before the
        // registry it would count into is gone.
        level.reset();
        Game::States::GamePlayState::gameManager.reset();
        context.reset();
        gm.reset();
    }
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest step count. A division such as 0.35 / 0.01 may land
        // just under 35, and plain truncation would then lose a frame.
        for (int i = 0; i < static_cast<int>(s / 0.01 + 0.5); ++i) Platform::Application::Step();
    }
    // Copies the progress of the goals in chain order, so one comparison also shows that the goals
    // not reported stayed untouched.
    std::vector<int> Progress() {
        std::vector<int> out;
        for (auto& q : onboarding->Quests()) out.push_back(q.QuestProgress);
        return out;
    }
    // Adds one for each recorded event whose name matches exactly; the comparison's true or false
    // is added as 1 or 0.
    static int Count(const std::string& event) {
        int n = 0;
        for (const auto& name : Brisko::Analytics::AnalyticsManager::EventNames()) n += name == event;
        return n;
    }

    std::unique_ptr<Platform::Async::CancellationScope> level;
    // Not owned here: the component belongs to the game object made in SetUp.
    OnboardingQuestController* onboarding = nullptr;
};

TEST_F(OnboardingQuestTest, WorldOneChainIsBuiltFromTheTableAndCountsReportsAfterTheirDelay) {
    StartLevel();
    // A reference to the live list, so the checks further down see later reports without fetching
    // it again.
    auto& chain = onboarding->Quests();
    ASSERT_EQ(chain.size(), 13u) << "one goal per action, in the actions' order";
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(chain[i].QuestRecord.QuestId, i) << "the goal's id is its action";
        EXPECT_EQ(chain[i].QuestRecord.Hotel, 1);
    }
    EXPECT_EQ(onboarding->OnboardingQuestIndex(), 0);
    EXPECT_FALSE(Platform::PlayerPrefs::GetString("OnboardingQuestList1", "").empty())
        << "the fresh chain is saved at once";

    // A check-in counts half a second later; a cleaned room at once, although the current goal is
    // still the check-in.
    OnboardingQuestController::Report(Type::onboardingCheckin, 0.5f);
    // 40 steps, still short of the 0.5 s delay; the 20 steps after the next check bring the total
    // to 0.6 s.
    Seconds(0.4);
    EXPECT_EQ(chain[0].QuestProgress, 0) << "not before its delay";
    Seconds(0.2);
    EXPECT_EQ(chain[0].QuestProgress, 1);
    // With no delay given, the report counts inside the call itself, so no frame is stepped before
    // the check.
    OnboardingQuestController::Report(Type::onboardingCleanRoom);
    EXPECT_EQ(chain[1].QuestProgress, 1) << "a later goal collects in advance";
    OnboardingQuestController::Report(Type::onboardingCleanRoom);
    EXPECT_EQ(chain[1].QuestProgress, 1) << "never past its requirement";

    // Room 2 bought: the room goal and, later, the second room goal.
    OnboardingQuestController::Report(Type::onboardingUnlockRoom);
    OnboardingQuestController::Report(Type::onboardingUnlockRoom2, 0.5f);
    EXPECT_EQ(chain[2].QuestProgress, 1);
    EXPECT_EQ(chain[4].QuestProgress, 0);
    Seconds(0.6);
    EXPECT_EQ(chain[4].QuestProgress, 1);
    // Goals 0, 1, 2 and 4 have one each. Goal 3 stays at 0, so the second room report did not
    // spill into its neighbour.
    EXPECT_EQ(Progress(), (std::vector<int>{1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));

    // What was counted is what was saved.
    auto saved = gm->Model->LoadOnboardingQuestList();
    // Stops the test here if nothing readable was stored, since the next line dereferences the
    // result.
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[4].QuestProgress, 1);
}

TEST_F(OnboardingQuestTest, OnlyTheFirstGoalOfATypeCountsAndEveryReportRaisesTheChange) {
    // Both rows carry id 1, the clean-room action, so matching by type alone would fit either of
    // them; their order has to decide.
    Platform::PlayerPrefs::SetString("OnboardingQuestList1",
                                     "[" + Entry(1, 2, 10, 0, 0) + "," + Entry(1, 2, 10, 0, 0) + "]");
    StartLevel();
    int changes = 0;
    // The event binds an object pointer and a member function, so the count is kept in a small
    // local object.
    struct Counter {
        int* n;
        void On(OnboardingQuestController*, Orl::Config::OnboardingQuestData*) { ++*n; }
    } counter{&changes};
    onboarding->OnProgressChanged() += {&counter, &Counter::On};
    // The first row goes to 1, then 2, and the third report leaves it at its requirement of 2. The
    // surplus does not pass to the second row, which stays at 0.
    for (int i = 0; i < 3; ++i) OnboardingQuestController::Report(Type::onboardingCleanRoom);
    EXPECT_EQ(Progress(), (std::vector<int>{2, 0})) << "the first of the type takes every report";
    EXPECT_EQ(changes, 3) << "raised also when the goal was already full";
    OnboardingQuestController::Report(Type::onboardingUnlockArea);
    EXPECT_EQ(changes, 3) << "a type the chain does not hold is ignored";
    // The counter is local while the controller lives on into TearDown, so the handler is removed
    // before its object goes out of scope.
    onboarding->OnProgressChanged() -= {&counter, &Counter::On};
}

TEST_F(OnboardingQuestTest, AClaimPaysTheFirstPositiveRewardOnce) {
    // The first three numbers are the goal's rewards, the last three the balances expected after
    // the claim. In the second case coin is 0, so the 5 gems are paid and the 2 tokens are not.
    struct Case {
        int coin, gem, token;
        int cash, gems, clover;
    };
    const Case cases[] = {
        {50, 5, 0, 150, 0, 0},  // cash first, gems not paid
        {0, 5, 2, 100, 5, 0},
        {0, 0, 3, 100, 0, 3},
        {0, 0, 0, 100, 0, 0},  // pays nothing
    };
    for (const auto& c : cases) {
        // Puts the balances back before each case; otherwise the 50 coins of the first case would
        // carry over into the next.
        Platform::PlayerPrefs::SetString("model", R"({"Cash":100,"Gem":0,"Clover":0,"Hotel":1})");
        // Requirement 1 with progress 1 makes the goal complete from the start, so the case needs
        // no report.
        Platform::PlayerPrefs::SetString("OnboardingQuestList1",
                                         "[" + Entry(0, 1, c.coin, c.gem, c.token, 1) + "]");
        // Points the chain at its single row whatever an earlier run left under this key, so that
        // CurrentQuest finds it.
        Platform::PlayerPrefs::SetInt("OnboardingQuestIndex1", 0);
        Brisko::Analytics::AnalyticsManager::ResetForTests();
        StartLevel();
        auto* goal = onboarding->CurrentQuest();
        ASSERT_NE(goal, nullptr);
        onboarding->QuestClaim(goal);
        onboarding->QuestClaim(goal);
        SCOPED_TRACE(std::to_string(c.coin) + "/" + std::to_string(c.gem) + "/" + std::to_string(c.token));
        EXPECT_TRUE(goal->IsClaimed);
        EXPECT_EQ(gm->Model->MoorvaleCash(), c.cash) << "a second claim pays nothing";
        EXPECT_EQ(gm->Model->Gem, c.gems);
        EXPECT_EQ(gm->Model->Clover, c.clover);
        // The event is sent once per goal despite two claims, and also in the last case, where the
        // claim pays nothing.
        EXPECT_EQ(Count("tutorial_step"), 1);
        EXPECT_TRUE(gm->Model->LoadOnboardingQuestList()->front().IsClaimed) << "the claim is saved";
    }
}

TEST_F(OnboardingQuestTest, AChainSavedMidWayComesBackWhereItWas) {
    StartLevel();
    OnboardingQuestController::Report(Type::onboardingCheckin);
    // Goal 2 is filled ahead of its turn, which gives the restart below some progress beyond the
    // current goal to bring back.
    OnboardingQuestController::Report(Type::onboardingUnlockRoom);
    onboarding->QuestClaim(onboarding->CurrentQuest());
    // Claiming and moving on are separate steps: QuestClaim pays and marks the goal, SetNextQuest
    // advances the position from 0 to 1 and stores it.
    onboarding->SetNextQuest();
    EXPECT_EQ(onboarding->OnboardingQuestIndex(), 1);
    // The default of -1 makes a position that was never written fail here.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("OnboardingQuestIndex1", -1), 1);

    // The next start reads the same chain (its own copies of the rows) and position.
    StartLevel();
    EXPECT_EQ(onboarding->OnboardingQuestIndex(), 1);
    ASSERT_EQ(onboarding->Quests().size(), 13u);
    EXPECT_TRUE(onboarding->Quests()[0].IsClaimed);
    // Goals 0 and 2 keep their progress although the chain stands at goal 1, so progress is
    // restored per goal and not worked out from the position.
    EXPECT_EQ(Progress(), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(onboarding->CurrentQuest()->QuestRecord.QuestId, 1);

    // Past the end the chain takes no progress and gives no target.
    onboarding->SetOnboardingQuestIndex(13);
    OnboardingQuestController::Report(Type::onboardingCleanRoom);
    // Goal 1 is still open and of the reported type, so it would have counted; the finished
    // position alone stops it.
    EXPECT_EQ(onboarding->Quests()[1].QuestProgress, 0);
    EXPECT_TRUE(onboarding->GetPanTargetTransform().empty());
    EXPECT_EQ(onboarding->CurrentQuest(), nullptr);
}

TEST_F(OnboardingQuestTest, ASavedEmptyChainHidesTheQuestsAndAJunkOneIsRebuilt) {
    Platform::PlayerPrefs::SetString("OnboardingQuestList1", "[]");
    StartLevel();
    EXPECT_TRUE(onboarding->Quests().empty()) << "an empty list is a chain of its own, not a missing one";
    EXPECT_EQ(Platform::PlayerPrefs::GetString("OnboardingQuestList1", ""), "[]");
    // Reports may still arrive when the chain is empty and must pass without effect.
    OnboardingQuestController::Report(Type::onboardingCheckin);
    EXPECT_TRUE(onboarding->GetPanTargetTransform().empty());

    // Created after the empty-list half, so what it captures comes from loading the junk.
    EngineTest::LogCapture log;
    Platform::PlayerPrefs::SetString("OnboardingQuestList1", "{not a list");
    // A position other than 0 shows whether the rebuild keeps it or starts over.
    Platform::PlayerPrefs::SetInt("OnboardingQuestIndex1", 2);
    StartLevel();
    EXPECT_TRUE(log.Contains("OnboardingQuestList1")) << "the junk is logged";
    EXPECT_EQ(onboarding->Quests().size(), 13u) << "rebuilt from the table";
    EXPECT_EQ(onboarding->OnboardingQuestIndex(), 2) << "the saved position stays";
    EXPECT_TRUE(gm->Model->LoadOnboardingQuestList()) << "a readable chain replaces the junk";
    OnboardingQuestController::Report(Type::onboardingCheckin);
    // The chain stands at goal 2, yet goal 0 still counts: a report is matched by type over the
    // whole chain, behind the current goal as well as ahead.
    EXPECT_EQ(onboarding->Quests()[0].QuestProgress, 1) << "play goes on";
}

TEST_F(OnboardingQuestTest, AReportStillWaitingWhenItsLevelUnloadsIsDropped) {
    StartLevel();
    OnboardingQuestController::Report(Type::onboardingCheckin, 0.5f);
    // Taken after the report was made but before its delay ran out, so it is the chain without the
    // check-in.
    const std::string before = Platform::PlayerPrefs::GetString("OnboardingQuestList1", "");
    EndLevel();
    // Twice the report's delay, so a wait that outlived the level would have fired by now.
    Seconds(1);
    EXPECT_EQ(Platform::PlayerPrefs::GetString("OnboardingQuestList1", ""), before);
    OnboardingQuestController::Report(Type::onboardingCheckin);  // no level: nothing to count into

    // A report of world 1 still waiting does not land in world 2's chain.
    StartLevel();
    OnboardingQuestController::Report(Type::onboardingCheckin, 0.5f);
    // Ends world 1 on the way, which cancels its waiting report while the same controller goes on
    // to hold world 2's chain.
    StartLevel(2);
    ASSERT_FALSE(onboarding->Quests().empty());
    Seconds(1);
    EXPECT_EQ(onboarding->Quests()[0].QuestProgress, 0);
    // Makes sure the zero above was read from world 2's rows and not from leftover rows of world
    // 1.
    EXPECT_EQ(onboarding->Quests()[0].QuestRecord.Hotel, 2);
}

// The card from the game screen's template, with the screen shown as the current view.
class OnboardingCardTest : public OnboardingQuestTest {
protected:
    void SetUp() override {
        OnboardingQuestTest::SetUp();
        // The screens as the scene holds them: the game screen and a full view to stand in front.
        nlohmann::json doc = {
            {"root",
             {{"name", "Views"},
              {"components", {{{"type", "UIViewManager"}}, {{"type", "UIGameViewManager"}}}},
              {"children",
               {{{"name", "GamePlay"},
                 {"components",
                  {GameScreenTest::GameScreenController(),
                   {{"type", "UIGameView"}, {"id", 3}, {"fields", {{"_screen", "Prefab/UI/GameScreen"}}}}}}},
                {{"name", "RoomUpgrade"},
                 {"components",
                  {{{"type", "UIViewController"},
                    {"fields",
                     {{"ViewName", "RoomUpgrade"},
                      {"DeactiveObjectWhenHide", true},
                      {"ShowBehavior", {{"InstantAnimation", true}}},
                      {"HideBehavior", {{"InstantAnimation", true}}}}}},
                   {{"type", "UIView"}}}},
                 {"active", false}}}}}}};
        auto tmpl = Platform::Template::FromJson(doc, "views");
        ASSERT_TRUE(tmpl);
        auto* root = Platform::Object::Instantiate(*tmpl);
        screen = root->transform()->Find("GamePlay")->gameObject()->GetComponent<Game::UI::UIGameView>();
        views = root->GetComponent<Game::UI::UIGameViewManager>();
        ASSERT_TRUE(screen && views);
        // The game screen is shown before its layout is read, and the card is then looked up
        // inside that layout. No level runs yet; each test stores its chain first and then starts
        // one.
        views->ShowView(Game::UI::UIViewName::GamePlay);
        ASSERT_NE(screen->Layout(), nullptr);
        card = screen->Layout()->gameObject()->GetComponentInChildren<UIOnboardingQuestPopup>(true);
        ASSERT_NE(card, nullptr) << "the game screen carries the card";
    }
    // These three point into the instantiated views and are not owned by the fixture.
    Game::UI::UIGameView* screen = nullptr;
    Game::UI::UIGameViewManager* views = nullptr;
    UIOnboardingQuestPopup* card = nullptr;
};

TEST_F(OnboardingCardTest, ACompleteGoalIsClaimedInFreePlayAndTheNextGoalIsSetUp) {
    Platform::PlayerPrefs::SetString("OnboardingQuestList1",
                                     "[" + Entry(0, 1, 20, 0, 0) + "," + Entry(1, 2, 0, 5, 0) + "]");
    StartLevel();
    EXPECT_TRUE(card->IsShown());
    // Compares addresses: the card shows the controller's own row, not a copy, which is how later
    // progress reaches its text.
    EXPECT_EQ(card->Record(), onboarding->CurrentQuest());
    EXPECT_EQ(card->ProgressText()->text(), "0/1");
    EXPECT_FALSE(card->DescriptionText()->text().empty());

    // The goal completes while another full-screen view is in front: no claim until the game
    // screen is back.
    views->ShowView(Game::UI::UIViewName::RoomUpgrade);
    OnboardingQuestController::Report(Type::onboardingCheckin);
    // The card's text follows progress even behind another view; it is the claim that has to wait.
    EXPECT_EQ(card->ProgressText()->text(), "1/1");
    Seconds(3);
    EXPECT_FALSE(onboarding->Quests()[0].IsClaimed);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 100);

    views->ShowView(Game::UI::UIViewName::GamePlay);
    // Chosen to fall after the claim but before its end: the reward is already paid and input is
    // still blocked.
    Seconds(0.35);
    EXPECT_TRUE(onboarding->Quests()[0].IsClaimed);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 120) << "the goal's cash, once";
    EXPECT_TRUE(Dask::UI::UIInputBlockingPanel::IsShowing()) << "input waits for the claim to end";
    EXPECT_EQ(card->TargetRectTransform(), screen->Layout()->_transTargetCash.Get())
        << "cash flies to its counter";

    // Lets the rest of the claim run out, so a second payment or a second step forward would show
    // in the checks below.
    Seconds(3);
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
    EXPECT_EQ(onboarding->OnboardingQuestIndex(), 1) << "moved on exactly one goal";
    EXPECT_TRUE(card->IsShown()) << "showing the next goal";
    EXPECT_EQ(card->Record(), &onboarding->Quests()[1]);
    EXPECT_EQ(card->ProgressText()->text(), "0/2");
    EXPECT_EQ(gm->Model->MoorvaleCash(), 120);
    EXPECT_EQ(Count("tutorial_step"), 1);
}

TEST_F(OnboardingCardTest, AGoalClaimedBeforeARestartMovesOnWithoutPayingAgainAndTheEndHidesTheCard) {
    // Complete and already claimed, but the stored position is still 0: the state left when play
    // stops between the claim and the move to the next goal.
    Platform::PlayerPrefs::SetString("OnboardingQuestList1", "[" + Entry(0, 1, 20, 0, 0, 1, true) + "]");
    StartLevel();
    EXPECT_TRUE(card->IsShown());
    Seconds(2.5);
    // One past the only row, which is the end of this chain. Cash stays at 100 because the row's
    // 20 coins belong to the claim already made.
    EXPECT_EQ(onboarding->OnboardingQuestIndex(), 1);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 100);
    EXPECT_FALSE(card->IsShown()) << "a finished chain shows no card";
}

TEST_F(OnboardingCardTest, TheCardsWaitsEndWithTheLevel) {
    Platform::PlayerPrefs::SetString("OnboardingQuestList1", "[" + Entry(0, 1, 20, 0, 0, 1) + "]");
    StartLevel();
    // Still within the card's wait before it claims; the goal is complete, so without the
    // cancellation the claim would follow.
    Seconds(0.5);
    // Only the scope is ended. The game manager stays, so the cash and the chain can still be read
    // below.
    level.reset();  // the play state ends its scope before its registry goes
    Seconds(3);
    EXPECT_FALSE(onboarding->Quests()[0].IsClaimed);
    EXPECT_EQ(gm->Model->MoorvaleCash(), 100);
    EXPECT_EQ(onboarding->OnboardingQuestIndex(), 0);
    EXPECT_FALSE(Dask::UI::UIInputBlockingPanel::IsShowing());
}

}  // namespace
