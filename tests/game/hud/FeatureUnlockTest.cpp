// When the main game screen's feature buttons appear: a table of worlds, prestige resets, progress
// and levels against each rule, with the thresholds at their built-in values.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/hud/FeatureUnlock.h"

using Game::UI::HudWorldState;
namespace F = Game::UI::FeatureUnlock;

namespace {

HudWorldState World(int world, int resets, int progress, int level = 1, bool questFlag = false) {
    return {world, resets, progress, level, questFlag};
}

struct Case {
    const char* what;
    std::function<bool()> rule;
    bool expected;
};

TEST(FeatureUnlock, RulesByWorldPrestigeProgressAndLevel) {
    const Case cases[] = {
        // Beginner state: world 1 without a prestige reset.
        {"world 1 fresh is a beginner", [] { return F::IsBeginnerState(World(1, 0, 0)); }, true},
        {"world 1 after a prestige is not", [] { return F::IsBeginnerState(World(1, 1, 0)); }, false},
        {"world 2 is not", [] { return F::IsBeginnerState(World(2, 0, 0)); }, false},
        // Skill tree: guide at exactly 24, level start at 24 or more.
        {"skill guide at 24", [] { return F::SkillTreeGuide(World(1, 0, 24), 24, 24); }, true},
        {"skill guide jumped over (25)", [] { return F::SkillTreeGuide(World(1, 0, 25), 25, 24); }, false},
        {"skill guide never in world 2", [] { return F::SkillTreeGuide(World(2, 0, 24), 24, 24); }, false},
        {"skill guide never after prestige", [] { return F::SkillTreeGuide(World(1, 1, 24), 24, 24); },
         false},
        {"skill at set-up from 25", [] { return F::SkillTreeAtSetUp(World(1, 0, 25), 24); }, true},
        {"skill at set-up below 24", [] { return F::SkillTreeAtSetUp(World(1, 0, 23), 24); }, false},
        {"skill at set-up in world 2 at 0", [] { return F::SkillTreeAtSetUp(World(2, 0, 0), 24); }, true},
        {"skill at set-up after prestige at 0", [] { return F::SkillTreeAtSetUp(World(1, 2, 0), 24); }, true},
        // Daily quests: at-least, once (the stored flag ends the guide), any world but 1 at start.
        {"quest guide at 66", [] { return F::DailyQuestGuide(World(1, 0, 66), 66, 66); }, true},
        {"quest guide past 66", [] { return F::DailyQuestGuide(World(1, 0, 70), 70, 66); }, true},
        {"quest guide once flagged", [] { return F::DailyQuestGuide(World(1, 0, 70, 1, true), 70, 66); },
         false},
        {"quest guide below 66", [] { return F::DailyQuestGuide(World(1, 0, 65), 65, 66); }, false},
        {"quest at start in world 2", [] { return F::DailyQuestAtLevelStart(World(2, 0, 0), 66); }, true},
        {"quest at start with the flag",
         [] { return F::DailyQuestAtLevelStart(World(1, 0, 1, 1, true), 66); }, true},
        // After a prestige world 1 still waits for the threshold: only another world opens it.
        {"quest at start world 1 prestiged", [] { return F::DailyQuestAtLevelStart(World(1, 1, 0), 66); },
         false},
        // Compass: guide at level 3; the list decides, but a beginner below level 3 sees none.
        {"compass guide at level 3", [] { return F::CompassGuide(World(1, 0, 0, 2), 3); }, true},
        {"compass guide at level 4", [] { return F::CompassGuide(World(1, 0, 0, 3), 4); }, false},
        {"compass at level 2 beginner", [] { return F::CompassVisible(World(1, 0, 0, 2), false); }, false},
        {"compass at level 3 beginner", [] { return F::CompassVisible(World(1, 0, 0, 3), false); }, true},
        {"compass empty list", [] { return F::CompassVisible(World(1, 0, 0, 5), true); }, false},
        {"compass level 1 in world 2", [] { return F::CompassVisible(World(2, 0, 0, 1), false); }, true},
        // Fund: guide when area 2 is bought; the button opens the fund after area 2 or past beginner.
        {"fund guide area 2", [] { return F::FundGuide(World(1, 0, 0), 2); }, true},
        {"fund guide area 3", [] { return F::FundGuide(World(1, 0, 0), 3); }, false},
        {"fund opens before area 2", [] { return F::FundOpens(World(1, 0, 0), false); }, false},
        {"fund opens after area 2", [] { return F::FundOpens(World(1, 0, 0), true); }, true},
        {"fund opens in world 2", [] { return F::FundOpens(World(2, 0, 0), false); }, true},
        // Shop and collect-all-coins at their 999 defaults: never guided by a real room or progress.
        {"shop guide room 7 vs 999", [] { return F::ShopGuide(World(1, 0, 0), 7, 999); }, false},
        {"shop guide at its number", [] { return F::ShopGuide(World(1, 0, 0), 5, 5); }, true},
        {"coins guide at 999", [] { return F::CollectAllCoinsGuide(World(1, 0, 999), 999, 999); }, true},
        {"coins routine below 999", [] { return F::CollectAllCoinsAvailable(World(1, 0, 500), 999); }, false},
        {"coins routine world 2", [] { return F::CollectAllCoinsAvailable(World(2, 0, 0), 999); }, true},
        // Pass: guide at exactly 36; unlocked from 36, above world 1, or after a prestige.
        {"pass guide at 36", [] { return F::PassGuide(World(1, 0, 36), 36, 36); }, true},
        {"pass guide at 37", [] { return F::PassGuide(World(1, 0, 37), 37, 36); }, false},
        {"pass unlocked below 36", [] { return F::PassUnlocked(World(1, 0, 35), 36); }, false},
        {"pass unlocked world 3", [] { return F::PassUnlocked(World(3, 0, 0), 36); }, true},
        {"pass unlocked prestiged", [] { return F::PassUnlocked(World(1, 1, 0), 36); }, true},
    };
    for (const auto& c : cases) EXPECT_EQ(c.rule(), c.expected) << c.what;
}

TEST(FeatureUnlock, CountdownTextsDropTheLargerUnit) {
    EXPECT_EQ(Game::UI::MinutesSecondsText(3900), "05:00") << "1 h 5 min: hours are not shown";
    EXPECT_EQ(Game::UI::MinutesSecondsText(40), "00:40");
    EXPECT_EQ(Game::UI::MinutesSecondsText(0), "00:00");
    EXPECT_EQ(Game::UI::MinutesSecondsText(-5), "00:00") << "an ended buff never shows a negative time";
    EXPECT_EQ(Game::UI::HoursMinutesSecondsText(86400 + 2 * 3600 + 3 * 60 + 4), "02:03:04") << "days dropped";
    EXPECT_EQ(Game::UI::HoursMinutesSecondsText(59), "00:00:59");
}

}  // namespace
