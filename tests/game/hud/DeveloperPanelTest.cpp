// The developer panel's commands (developer builds only) and the gameplay HUD's developer button,
// which a shipped build never shows.
#include <gtest/gtest.h>

#include "game/hud/DeveloperCommands.h"
#include "game/progression/DailyQuestController.h"
#include "game/startup/GameConstants.h"
#include "tests/game/level/LevelFixture.h"

namespace {

#ifdef MOORVALE_DEVELOPER_BUILD
using Dask::UI::AlertType;
using Game::UI::DeveloperCommands;

// Adds nothing to the level fixture except a suite name of its own. The release branch uses the
// same name with a plain TEST, which works because only one of the two branches is ever compiled.
class DeveloperPanelTest : public LevelTest::LevelFixture {};

TEST_F(DeveloperPanelTest, CommandsNeedTheirExactWordAndANumber) {
    auto& m = *gm->Model;
    const int clover = m.Clover;
    // An empty alert means the line was not recognised as a command, as with the lower-case
    // "clover 5". A known word with a missing or malformed number gives Error and "Fail", and so
    // does an empty line. 99999999999 fails because it exceeds a 32-bit int, while words after a
    // valid number are ignored.
    struct Case {
        const char* line;
        std::optional<AlertType> alert;
        const char* message;
        int cloverAdded;
    } cases[] = {
        {"Clover 5", AlertType::Normal, "Success", 5},
        {"  Clover   5  extra words", AlertType::Normal, "Success", 5},
        {"Clover five", AlertType::Error, "Fail", 0},
        {"Clover 5x", AlertType::Error, "Fail", 0},
        {"Clover 99999999999", AlertType::Error, "Fail", 0},
        {"Clover", AlertType::Error, "Fail", 0},
        {"clover 5", std::nullopt, "", 0},
        {"RestoreAccount", AlertType::Error, "Fail", 0},
        {"", AlertType::Error, "Fail", 0},
    };
    // All the cases run on one model, so the expectation is a running total: clover + 10 after the
    // first two rows, then unchanged by the rest.
    int expected = clover;
    for (const auto& c : cases) {
        const auto r = DeveloperCommands::Run(c.line, *gm);
        expected += c.cloverAdded;
        EXPECT_EQ(r.alert, c.alert) << c.line;
        EXPECT_EQ(r.message, c.message) << c.line;
        EXPECT_EQ(m.Clover, expected) << c.line;
    }
    EXPECT_EQ(DeveloperCommands::Run("SkillTreeLvl 3", *gm).message, "Success");
    EXPECT_EQ(m.LoadSkillTreeLvl(), 3);
    // With an argument the command only hands the account id back to the caller; without one it
    // fails, as in the table above.
    const auto restore = DeveloperCommands::Run("RestoreAccount ABC123", *gm);
    EXPECT_EQ(restore.restoreAccountId, "ABC123");
    EXPECT_FALSE(restore.alert) << "the backend's reply decides the alert";
}

TEST_F(DeveloperPanelTest, ReleasingTheSlidersSavesBothAndRaisesBothEvents) {
    struct Seen {
        // Both start at -1, a value the test never saves, so a handler that was not called shows
        // up as a mismatch.
        int progress = -1, level = -1;
        void P(int v) { progress = v; }
        void L(int v) { level = v; }
    } seen;
    gm->PROGRESS_CHANGED() += {&seen, &Seen::P};
    gm->LEVEL_CHANGED() += {&seen, &Seen::L};
    // Progress comes first, then level. The two numbers differ so that swapped arguments would be
    // noticed.
    DeveloperCommands::SaveProgressAndLevel(*gm, 7, 3);
    EXPECT_EQ(gm->Model->LoadProgress(), 7);
    EXPECT_EQ(gm->Model->LoadLvl(), 3);
    EXPECT_EQ(seen.progress, 7);
    EXPECT_EQ(seen.level, 3);
    const int cash = gm->Model->MoorvaleCash();
    DeveloperCommands::AddCash(*gm);
    EXPECT_EQ(gm->Model->MoorvaleCash(), cash + 10000);
}

TEST_F(DeveloperPanelTest, TheQuestButtonMovesEachOfTodaysQuestsOneStepUpToItsAmount) {
    // Has to run before the controller is created below, since it checks the result when there is
    // none.
    EXPECT_EQ(DeveloperCommands::AdvanceDailyQuests(), 0) << "no quest controller: nothing to advance";
    auto* quests =
        Platform::GameObject::Create("DailyQuests")->AddComponent<Game::Progression::DailyQuestController>();
    auto quest = [](int progress, int amount) {
        Orl::Config::DailyQuestRecord record;
        record.Amount = amount;
        return Orl::Config::DailyQuestData(record, false, progress);
    };
    // Quests at 0 of 3 and 2 of 3 move up to 1 and 3. Those at 3 of 3 and 0 of 0 are already at
    // their amount and stay, so the returned count is 2.
    quests->DailyQuests() = {quest(0, 3), quest(3, 3), quest(2, 3), quest(0, 0)};
    EXPECT_EQ(DeveloperCommands::AdvanceDailyQuests(), 2);
    std::vector<int> progress;
    for (const auto& q : quests->DailyQuests()) progress.push_back(q.QuestProgress);
    EXPECT_EQ(progress, (std::vector<int>{1, 3, 3, 0})) << "a finished quest stays at its amount";
}
#else
TEST(DeveloperPanelTest, AReleaseBuildNeverShowsTheDeveloperButton) {
    // Turns the cheat flag on to show that it is not enough in a release build, then restores it
    // because it is static and shared with other tests.
    Game::GameConstants::isOpenCheat = true;
    EXPECT_FALSE(Game::GameConstants::IsDeveloperDevice());
    Game::GameConstants::isOpenCheat = false;
}
#endif

}  // namespace
