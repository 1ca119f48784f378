#pragma once
// Daily attendance: one reward per attendance day along a seven-day week whose rewards change from
// week to week, extra rewards when the claims of a 30-claim cycle reach set milestones, and back to
// day 1 of the first week after a missed day. The day turns at 02:00 UTC; "now" is DateUtils'
// clock, so tests cross turn-overs by scripting it. The attendance popup's rows and gift boxes put
// each claim's rewards together while the manager raises AttendanceClaimed; the manager grants
// them through the level's resource service.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/account/StoredValue.h"
#include "game/core/config/ConfigDailyAttendance.h"
#include "game/core/data/OrlItem.h"
#include "game/core/level/LevelEnums.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Vector.h"

namespace Game {
class GameManager;
}

namespace Game::Progression {

class DailyAttendanceManager : public Dask::Utils::ManualSingletonMono<DailyAttendanceManager> {
public:
    using RewardRecord = Orl::Config::DailyAttendanceRewardRecord;
    using MilestoneRecord = Orl::Config::DailyAttendanceMilestoneRecord;

    // The registered manager, or none without a warning.
    static DailyAttendanceManager* Find() { return IsInstanceValid() ? Instance() : nullptr; }

    void OnDestroy() override;

    // Loads the state, decides the unlock and starts the turn-over countdown; at every level start.
    void Initialize();
    // Turns the day over when it is due: to the next day after a claim, back to day 1 otherwise.
    bool RefreshDailyAttendance();
    void SetNextDailyAttendance();
    void ResetDailyAttendance();
    // Seconds until the next turn-over; 0 or less when it is due.
    int64_t GetRemainTimeSecond() const;
    // Opens the popup once the level is in view, when today's reward waits and attendance is open.
    void ShowDailyAttendance();
    // Claims today's reward (the popup's rows add what it holds while AttendanceClaimed runs).
    void FireDailyAttendanceClaimed();
    // Adds speed-buff seconds to the player through the level's resource service.
    void OnRewardBuffSpeed(int seconds);
    bool IsMilestoneClaimed(int milestone) const;
    void MileStoneClaimed(int milestone);
    // Progress of the current world was added: opens attendance at the unlock progress.
    void CheckProgressForDailyAttendance(Platform::Vector3 position, int delta,
                                         Game::ProgressActionType action, std::string id);

    int DailyAttendanceRewardDay() const { return _dailyAttendanceRewardDay.Value(); }
    int DailyAttendanceWeekIndex() const { return _dailyAttendanceWeekIndex.Value(); }
    int DailyAttendanceMilestone() const { return _dailyAttendanceMilestone.Value(); }
    bool DailyAttendanceRewardClaimed() const { return _dailyAttendanceRewardClaimed.Value(); }
    int64_t DateLastRefreshDailyAttendance() const { return _dateLastRefreshDailyAttendance.Value(); }
    const std::vector<RewardRecord*>& WeeklyRewardRecord() const { return _weeklyRewardRecord; }
    const std::vector<int>& MilestoneClaimedList() const { return _milestoneClaimedList; }
    std::vector<Orl::OrlItem>& ItemList() { return _itemList; }
    bool IsUnlocked() const { return _isUnlocked.Value(); }
    void SetIsUnlocked(bool value) { _isUnlocked.SetValue(value); }
    static MilestoneRecord* GetMilstone(int index);

    Game::Core::Event<DailyAttendanceManager*> AttendanceClaimed() {
        return Game::Core::Event<DailyAttendanceManager*>(_attendanceClaimed);
    }

private:
    static std::shared_ptr<Game::GameManager> Level();
    static int WeekCount();
    void LoadWeek();
    void StartCountdown();
    Platform::Async::Task<void> Countdown(Platform::Async::CancellationToken token);
    Platform::Async::Task<void> ShowWhenInView(Platform::Async::CancellationToken token);
    void SaveMilestoneList();
    void StopListeningToProgress();

    Game::Core::OneListener<DailyAttendanceManager*> _attendanceClaimed;
    Game::Account::StoredValue<int64_t> _dateLastRefreshDailyAttendance{"DateLastRefreshDailyAttendance", 0};
    Game::Account::StoredValue<int> _dailyAttendanceWeekIndex{"DailyAttendanceWeekIndex", 0};
    Game::Account::StoredValue<int> _dailyAttendanceRewardDay{"DailyAttendanceRewardDay", 1};
    Game::Account::StoredValue<int> _dailyAttendanceMilestone{"DailyAttendanceMilestone", 0};
    Game::Account::StoredValue<bool> _dailyAttendanceRewardClaimed{"DailyAttendanceRewardClaimed", false};
    Game::Account::StoredValue<bool> _isUnlocked{"DailyAttendanceUnlocked", false};
    std::vector<int> _milestoneClaimedList;
    std::vector<RewardRecord*> _weeklyRewardRecord;
    std::vector<Orl::OrlItem> _itemList;
    // The running turn-over countdown; a new one cancels it.
    Platform::Async::CancellationSource _timerRoutine;
    std::weak_ptr<Game::GameManager> _progressSource;
};

}  // namespace Game::Progression
