// The attendance calendar on a scripted UTC clock: the day turns at 02:00 UTC of the day after the
// last turn-over, a claimed day moves on (the last week wrapping to the first), a missed day sends
// the player back to day 1 of week 0 and leaves the milestone cycle alone, the cycle starts again
// after its 30th claim, and a stored week past the table is clamped to the table.
#include <gtest/gtest.h>

#include <memory>

#include "game/progression/DailyAttendanceManager.h"
#include "game/progression/UIDailyAttendancePopup.h"
#include "tests/game/progression/DailyFeatureSupport.h"

namespace {

using namespace DailyFeatureTest;
using Game::Progression::DailyAttendanceManager;

class DailyAttendanceTest : public DailyFeatureFixture<DailyAttendanceManager> {
protected:
    DailyAttendanceTest() : DailyFeatureFixture(kMonday + 12 * kHour) {}
    void SetUp() override {
        DailyFeatureFixture::SetUp();
        attendance = manager;
    }
    // The stored state of a player, loaded as a level start loads it at the moment of the last
    // turn-over (a later start would turn the day at once).
    void Stored(int64_t last, int week, int day, bool claimed, int milestone = 0) {
        const int64_t now = seconds;
        seconds = last;
        Platform::PlayerPrefs::SetString("DateLastRefreshDailyAttendance", std::to_string(last));
        Platform::PlayerPrefs::SetString("DailyAttendanceWeekIndex", std::to_string(week));
        Platform::PlayerPrefs::SetString("DailyAttendanceRewardDay", std::to_string(day));
        Platform::PlayerPrefs::SetString("DailyAttendanceRewardClaimed", claimed ? "True" : "False");
        Platform::PlayerPrefs::SetString("DailyAttendanceMilestone", std::to_string(milestone));
        attendance->Initialize();
        seconds = now;
    }
    static int Weeks() {
        return static_cast<int>(
            Orl::Config::ConfigManager::configDailyAttendanceRewards.GetListByDay(1)->size());
    }

    DailyAttendanceManager* attendance = nullptr;
};

TEST_F(DailyAttendanceTest, TheDayTurnsAtTwoUtcOnTheDayAfterTheLastTurnOver) {
    struct Case {
        int64_t last, now;
        bool turns;
    } cases[] = {
        {kMonday + 1 * kHour, kMonday + kDay + 2 * kHour, true},  // 25 hours later
        {kMonday + 1 * kHour, kMonday + kDay + 2 * kHour - 1, false},
        {kMonday + 23 * kHour, kMonday + kDay + 2 * kHour, true},   // 3 hours later
        {kMonday + 23 * kHour, kMonday + kDay + 1 * kHour, false},  // past midnight, before two
        {kMonday + 3 * kHour, kMonday + 23 * kHour, false},         // the same UTC day
        {0, kMonday, true},                                         // a first start
    };
    for (const auto& c : cases) {
        seconds = c.now;
        Stored(c.last, 0, 3, true);
        EXPECT_EQ(attendance->GetRemainTimeSecond() <= 0, c.turns) << c.last << " -> " << c.now;
        EXPECT_EQ(attendance->RefreshDailyAttendance(), c.turns) << c.last << " -> " << c.now;
        EXPECT_EQ(attendance->DailyAttendanceRewardDay(), c.turns ? 4 : 3);
        if (c.turns) {
            EXPECT_EQ(attendance->DateLastRefreshDailyAttendance(), c.now);
        }
    }
}

TEST_F(DailyAttendanceTest, TurnOversMoveAlongTheWeeksAndAMissedDayStartsAgain) {
    ASSERT_GE(Weeks(), 2);
    struct Case {
        int week, day;
        bool claimed;
        int milestone;
        int week2, day2, milestone2;
        const char* what;
    } cases[] = {
        {0, 3, true, 3, 0, 4, 3, "a claimed day moves on"},
        {1, 7, true, 14, 2 % Weeks(), 1, 14, "day 7 opens the next week"},
        {Weeks() - 1, 7, true, 20, 0, 1, 20, "the last week wraps to the first"},
        {2 % Weeks(), 5, false, 11, 0, 1, 11, "a missed day: day 1 of week 0, the cycle kept"},
        {0, 2, true, 30, 0, 3, 0, "the 30th claim ends the cycle"},
        {0, 1, false, 31, 0, 1, 31, "a missed day right after it keeps counting"},
    };
    for (const auto& c : cases) {
        seconds = kMonday + 12 * kHour;
        Stored(kMonday - kDay + 12 * kHour, c.week, c.day, c.claimed, c.milestone);
        attendance->MileStoneClaimed(5);
        ASSERT_TRUE(attendance->RefreshDailyAttendance()) << c.what;
        EXPECT_EQ(attendance->DailyAttendanceWeekIndex(), c.week2) << c.what;
        EXPECT_EQ(attendance->DailyAttendanceRewardDay(), c.day2) << c.what;
        EXPECT_EQ(attendance->DailyAttendanceMilestone(), c.milestone2) << c.what;
        EXPECT_FALSE(attendance->DailyAttendanceRewardClaimed()) << c.what;
        EXPECT_EQ(attendance->IsMilestoneClaimed(5), c.milestone2 != 0) << c.what << ": the paid list";
        ASSERT_EQ(attendance->WeeklyRewardRecord().size(), 7u);
        EXPECT_EQ(attendance->WeeklyRewardRecord()[0],
                  Orl::Config::ConfigManager::configDailyAttendanceRewards.GetWeeklyRewardRecords(c.week2)[0])
            << c.what << ": the week's rows follow the week";
    }
}

TEST_F(DailyAttendanceTest, AStoredWeekPastTheTableIsClampedToItsLastWeek) {
    Stored(kMonday, Weeks() + 5, 2, false);
    EXPECT_EQ(attendance->DailyAttendanceWeekIndex(), Weeks() - 1);
    ASSERT_EQ(attendance->WeeklyRewardRecord().size(), 7u);
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(attendance->WeeklyRewardRecord()[day - 1]->Day, day);
    Stored(kMonday, -3, 9, false);
    EXPECT_EQ(attendance->DailyAttendanceWeekIndex(), 0);
    EXPECT_EQ(attendance->DailyAttendanceRewardDay(), 7);
}

TEST_F(DailyAttendanceTest, TheUnlockFollowsTheWorldsProgressAndWorld) {
    Stored(kMonday, 0, 1, false);
    EXPECT_FALSE(attendance->IsUnlocked()) << "world 1 at no progress";
    gm->Model->SaveProgress(23);
    attendance->Initialize();
    EXPECT_FALSE(attendance->IsUnlocked()) << "one short";
    gm->Model->SaveProgress(24);
    attendance->Initialize();
    EXPECT_TRUE(attendance->IsUnlocked());
}

TEST_F(DailyAttendanceTest, TheTimerShowsHoursPastADayRatherThanWrapping) {
    using Popup = Game::Progression::UIDailyAttendancePopup;
    EXPECT_EQ(Popup::TimerText(26 * kHour), "26:00:00");
    EXPECT_EQ(Popup::TimerText(3 * kHour + 5 * 60 + 9), "03:05:09");
    EXPECT_EQ(Popup::TimerText(-4), "00:00:00");
}

}  // namespace
