/*
 * Keeps the attendance day, week and claim count in stored values and moves them on when the day
 * turns. Initialize loads and corrects that state, decides the unlock and starts a countdown,
 * which ends in RefreshDailyAttendance and then tries to show the popup. A claim sets the flag
 * that the next refresh reads to choose between the next day and a restart. During a claim,
 * _itemList is shared with the listeners of AttendanceClaimed, who fill it before the manager
 * grants it.
 */
#include "game/progression/DailyAttendanceManager.h"

#include <algorithm>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/level/characters/CameraController.h"
#include "game/states/GamePlayState.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game::Progression {

REGISTER_COMPONENT(DailyAttendanceManager);

using Dask::Utils::DateUtils;

namespace {
constexpr int64_t kDay = 86400;
// The offset is given in hours and used in seconds: 2 hours would be 7200.
constexpr int64_t kOffset = Orl::OrlDefine::DailyAttendanceTimeOffset * 3600;
}  // namespace

std::shared_ptr<Game::GameManager> DailyAttendanceManager::Level() {
    return Game::States::GamePlayState::gameManager.lock();
}

// Day 1's list has one entry for each week, so its size stands for the number of weeks; a missing
// list counts as 0.
int DailyAttendanceManager::WeekCount() {
    const auto* day1 = Orl::Config::ConfigManager::configDailyAttendanceRewards.GetListByDay(1);
    return day1 ? static_cast<int>(day1->size()) : 0;
}

DailyAttendanceManager::MilestoneRecord* DailyAttendanceManager::GetMilstone(int index) {
    return Orl::Config::ConfigManager::configDailyAttendanceMilestone.GetMilstone(index);
}

// The countdown and the progress listener both refer to this object, so both are ended before the
// base class finishes.
void DailyAttendanceManager::OnDestroy() {
    _timerRoutine.Cancel();
    StopListeningToProgress();
    ManualSingletonMono::OnDestroy();
}

void DailyAttendanceManager::LoadWeek() {
    _weeklyRewardRecord = Orl::Config::ConfigManager::configDailyAttendanceRewards.GetWeeklyRewardRecords(
        DailyAttendanceWeekIndex());
}

void DailyAttendanceManager::Initialize() {
    _itemList.clear();
    _dateLastRefreshDailyAttendance.Load();
    _dailyAttendanceWeekIndex.Load();
    _dailyAttendanceMilestone.Load();
    _dailyAttendanceRewardDay.Load();
    _dailyAttendanceRewardClaimed.Load();
    // A save from a longer table (or a hand-edited one) would index past the week's rows.
    const int weeks = WeekCount();
    // With 4 weeks a stored 5 becomes 3. The inner max keeps the upper bound at 0 for an empty
    // table, since std::clamp needs bounds in order.
    const int week = std::clamp(DailyAttendanceWeekIndex(), 0, std::max(weeks - 1, 0));
    if (week != DailyAttendanceWeekIndex()) {
        Game::Log::Warning("[DailyAttendanceManager] stored week " +
                           std::to_string(DailyAttendanceWeekIndex()) + " is past the table's " +
                           std::to_string(weeks) + " weeks; using week " + std::to_string(week));
        _dailyAttendanceWeekIndex.SetValue(week);
    }
    const int day = std::clamp(DailyAttendanceRewardDay(), 1, 7);
    if (day != DailyAttendanceRewardDay()) _dailyAttendanceRewardDay.SetValue(day);

    auto gm = Level();
    auto saved = gm && gm->Model ? gm->Model->LoadClaimedDailyAttendanceMilestone() : std::nullopt;
    if (saved && !saved->empty()) {
        _milestoneClaimedList = std::move(*saved);
    } else {
        _milestoneClaimedList.clear();
        SaveMilestoneList();
    }
    // Follows the correction above, because the rows are looked up by the week index.
    LoadWeek();

    // Initialize runs again at later level starts, so an earlier subscription is dropped before a
    // new one can be added.
    StopListeningToProgress();
    if (gm && gm->Model) {
        const auto& model = *gm->Model;
        // Any hotel but the first unlocks attendance outright, and so does a prestige reset in the
        // first, whatever the current progress is.
        if (model.LoadProgress() >= Orl::OrlDefine::ProgressUnlockDailyAttendance ||
            (model.Hotel == 1 && model.GetPrestigeResetTimes(1) > 0) || model.Hotel != 1)
            SetIsUnlocked(true);
        if (!IsUnlocked()) {
            gm->ADD_GAME_PROGRESS() += {this, &DailyAttendanceManager::CheckProgressForDailyAttendance};
            _progressSource = gm;
        }
    }
    // Comes last because a turn-over that is already due works on the day, week and claim flag
    // loaded above.
    StartCountdown();
}

// Unsubscribes from the manager that was subscribed to, kept in _progressSource, since Level() may
// return another one by now.
void DailyAttendanceManager::StopListeningToProgress() {
    if (auto gm = _progressSource.lock())
        gm->ADD_GAME_PROGRESS() -= {this, &DailyAttendanceManager::CheckProgressForDailyAttendance};
    _progressSource.reset();
}

// The event's arguments are ignored; the model's total progress decides. The listener is removed
// at the unlock, so this opens attendance once.
void DailyAttendanceManager::CheckProgressForDailyAttendance(Platform::Vector3, int, Game::ProgressActionType,
                                                             std::string) {
    auto gm = Level();
    if (!gm || !gm->Model || gm->Model->LoadProgress() < Orl::OrlDefine::ProgressUnlockDailyAttendance)
        return;
    SetIsUnlocked(true);
    StopListeningToProgress();
    ShowDailyAttendance();
}

void DailyAttendanceManager::StartCountdown() {
    // One countdown at a time: a level start hands the turn-over to a fresh one.
    _timerRoutine.Cancel();
    _timerRoutine = Platform::Async::CancellationSource(Platform::Async::CancellationToken::Current());
    Platform::Async::Forget(Countdown(_timerRoutine.Token()));
}

// Handles one turn-over and then ends. One that is already due skips the loop and is handled
// without a wait.
Platform::Async::Task<void> DailyAttendanceManager::Countdown(Platform::Async::CancellationToken token) {
    // The clock is read again every second, so a clock that jumps (a device set forward, a test)
    // turns the day when it says, not when a count of seconds ran out.
    while (GetRemainTimeSecond() > 0) {
        co_await Platform::Async::Delay(1000, token);
        if (token.IsCancellationRequested()) co_return;
    }
    RefreshDailyAttendance();
    ShowDailyAttendance();
}

// The claim flag decides the step, not the number of days away: after claiming day 3, a return
// five days later still gives day 4. A stored date of 0 is long past, so a new save refreshes at
// once and starts at day 1.
bool DailyAttendanceManager::RefreshDailyAttendance() {
    const int64_t last = DateLastRefreshDailyAttendance();
    const int64_t now = DateUtils::UtcSecondNow();
    if (DateUtils::SecondsToUtcDay(now) <= DateUtils::SecondsToUtcDay(last)) return false;
    if (now < (DateUtils::SecondsToUtcDay(last) + 1) * kDay + kOffset) return false;
    // Stores the current time, so several missed turn-overs count as one and a second call the
    // same day returns false.
    _dateLastRefreshDailyAttendance.SetValue(now);
    if (DailyAttendanceRewardClaimed())
        SetNextDailyAttendance();
    else
        ResetDailyAttendance();
    return true;
}

// In a table of 4 weeks, day 7 of week index 3 is followed by day 1 of week index 0.
void DailyAttendanceManager::SetNextDailyAttendance() {
    _dailyAttendanceRewardClaimed.SetValue(false);
    int day = DailyAttendanceRewardDay() + 1;
    int week = DailyAttendanceWeekIndex();
    if (day > 7) {
        day = 1;
        ++week;
        if (week >= WeekCount()) week = 0;
    }
    _dailyAttendanceRewardDay.SetValue(day);
    _dailyAttendanceWeekIndex.SetValue(week);
    LoadWeek();
    // A full claim cycle is cleared only at the turn-over after its last claim, so the count and
    // the claimed milestones stay readable until then.
    if (DailyAttendanceMilestone() >= Orl::OrlDefine::DailyAttendanceMilestoneMax) {
        _dailyAttendanceMilestone.SetValue(0);
        _milestoneClaimedList.clear();
        SaveMilestoneList();
    }
}

// Leaves the milestone count and list alone: a missed day restarts the week but not the claim
// cycle.
void DailyAttendanceManager::ResetDailyAttendance() {
    _dailyAttendanceRewardClaimed.SetValue(false);
    _dailyAttendanceRewardDay.SetValue(1);
    _dailyAttendanceWeekIndex.SetValue(0);
    LoadWeek();
}

// With a 2-hour offset, a refresh on day 100 makes day 101 at 02:00 the next turn-over; at 20:00
// on day 100 that leaves 21600 seconds.
int64_t DailyAttendanceManager::GetRemainTimeSecond() const {
    return DateUtils::SecondsToUtcDay(DateLastRefreshDailyAttendance()) * kDay + kDay + kOffset -
           DateUtils::UtcSecondNow();
}

void DailyAttendanceManager::ShowDailyAttendance() {
    if (DailyAttendanceRewardClaimed()) return;
    // Shares the countdown's token, so starting a new countdown also cancels a popup still waiting
    // to open.
    Platform::Async::Forget(ShowWhenInView(_timerRoutine.Token()));
}

Platform::Async::Task<void> DailyAttendanceManager::ShowWhenInView(Platform::Async::CancellationToken token) {
    while (Game::UI::SplashScreenHudView::IsSplashScreenOn()) co_await Platform::Async::NextFrame(token);
    while (true) {
        auto gm = Level();
        auto* camera = gm ? gm->HudCamera.Get() : nullptr;
        // With no level or camera there is nothing to wait for, so the loop ends.
        if (!camera || camera->IsTargetingPlayer()) break;
        co_await Platform::Async::NextFrame(token);
    }
    if (token.IsCancellationRequested()) co_return;
    // Tested after the waits, so an unlock that happens meanwhile still counts.
    if (IsUnlocked()) Dask::UI::UIManager::ShowPopup("DailyAttendancePopup");
}

// The flag and count change before the event, so with 6 earlier claims the listeners already read
// 7. The list is emptied first so that it holds this claim's rewards only.
void DailyAttendanceManager::FireDailyAttendanceClaimed() {
    _itemList.clear();
    _dailyAttendanceRewardClaimed.SetValue(true);
    _dailyAttendanceMilestone.SetValue(DailyAttendanceMilestone() + 1);
    _attendanceClaimed.Invoke(this);
    // Runs after the listeners have added their items; types other than these three keep the
    // source they came with.
    for (auto& item : _itemList) {
        item.Category = Orl::ResourceCategory::Reward;
        switch (item.Type) {
            case Orl::OrlItemType::Cash:
                item.Source = Orl::ResourceSource::DailyCoin;
                break;
            case Orl::OrlItemType::Gem:
                item.Source = Orl::ResourceSource::DailyGem;
                break;
            case Orl::OrlItemType::Clover:
                item.Source = Orl::ResourceSource::DailyClover;
                break;
            default:
                break;
        }
    }
    if (auto gm = Level())
        gm->AddListResources(_itemList);
    else
        Game::Log::Error("[DailyAttendanceManager] no level to grant the attendance rewards in");
    Brisko::Analytics::AnalyticsManager::LogEvent("daily_attendance_claim",
                                                  {{"day", DailyAttendanceMilestone()}});
    if (_itemList.empty()) return;
    auto param = std::make_shared<Game::UI::UIRewardPopup::Param>();
    param->ListItems = _itemList;
    Dask::UI::UIManager::ShowPopup("Rewards", param);
}

// The seconds travel as the amount of a Mount item; zero or less adds nothing.
void DailyAttendanceManager::OnRewardBuffSpeed(int seconds) {
    auto gm = Level();
    if (!gm || seconds <= 0) return;
    gm->AddAResource(Orl::OrlItem(Orl::OrlItemType::Mount, seconds), Orl::ResourceSource::None,
                     Orl::ResourceCategory::Reward, Orl::Booster::None);
}

bool DailyAttendanceManager::IsMilestoneClaimed(int milestone) const {
    return std::find(_milestoneClaimedList.begin(), _milestoneClaimedList.end(), milestone) !=
           _milestoneClaimedList.end();
}

// The whole list is saved at each claim, so IsMilestoneClaimed gives the same answer after
// Initialize loads it again.
void DailyAttendanceManager::MileStoneClaimed(int milestone) {
    _milestoneClaimedList.push_back(milestone);
    SaveMilestoneList();
}

void DailyAttendanceManager::SaveMilestoneList() {
    if (auto gm = Level(); gm && gm->Model)
        gm->Model->SaveClaimedDailyAttendanceMilestone(_milestoneClaimedList);
}

}  // namespace Game::Progression
