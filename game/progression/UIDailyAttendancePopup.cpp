/*
 * Runs the attendance popup: it fills the rows, counts down to the next turn-over and turns a
 * button click into a claim. Each showing calls SetUp for the content and SetUpTimer for the
 * countdown, which starts itself again after reaching zero. Both claim buttons pass through
 * CanClaim and end in Claim, where the manager's event lets the rows and gift boxes add their
 * rewards. The selected row, found in SetUp, is what the doubled claim acts on.
 */
#include "game/progression/UIDailyAttendancePopup.h"

#include <cstdio>

#include "game/services/AdsManager.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyAttendancePopup);

std::string UIDailyAttendancePopup::TimerText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    // Up to 26 hours are left after a turn-over made before 02:00: the hours run past 24 rather
    // than wrap to a time that reads too short.
    char text[24];
    // Only minutes and seconds wrap at 60: 90184 seconds read 25:03:04.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

void UIDailyAttendancePopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_txtTimer", _txtTimer)
        .Field("_milestone", _milestone)
        .Field("_rewardList", _rewardList)
        .Field("_btnClaim", _btnClaim)
        .Field("_btnClaimX2", _btnClaimX2);
}

void UIDailyAttendancePopup::OnInit() {
    UIPopupOrl::OnInit();
    // The listeners hold a handle, not this, so a click that arrives after the popup is gone does
    // nothing.
    Platform::Handle<UIDailyAttendancePopup> self(this);
    auto bind = [&](const Platform::Handle<Platform::UI::Button>& button,
                    void (UIDailyAttendancePopup::*click)()) {
        if (auto* b = button.Get())
            b->onClick.AddListener([self, click] {
                if (auto* popup = self.Get()) (popup->*click)();
            });
    };
    bind(_btnClaim, &UIDailyAttendancePopup::OnClaimClick);
    bind(_btnClaimX2, &UIDailyAttendancePopup::OnClaimClickX2);
}

void UIDailyAttendancePopup::OnDestroy() {
    _timerRoutine.Cancel();
    UIPopupOrl::OnDestroy();
}

void UIDailyAttendancePopup::OnShowing() {
    UIPopupOrl::OnShowing();
    SetUp();
    SetUpTimer();
}

void UIDailyAttendancePopup::OnHiding() {
    _timerRoutine.Cancel();
    UIPopupOrl::OnHiding();
}

void UIDailyAttendancePopup::SetUp() {
    auto* manager = DailyAttendanceManager::Find();
    if (auto* bar = _milestone.Get()) bar->Setup();
    // Cleared before the manager check, so that without a manager, or without a row for today,
    // CanClaim refuses.
    _currentSelectedItem = {};
    if (!manager) return;
    const auto& week = manager->WeeklyRewardRecord();
    for (std::size_t i = 0; i < _rewardList.size(); ++i) {
        auto* row = _rewardList[i].Get();
        if (!row) continue;
        auto* record = i < week.size() ? week[i] : nullptr;
        row->gameObject()->SetActive(record != nullptr);
        // Setup also runs with a null record: it makes a spare row drop its old record, which
        // could otherwise still match the day and join a claim.
        row->Setup(record);
        if (record && record->Day == manager->DailyAttendanceRewardDay())
            _currentSelectedItem = _rewardList[i];
    }
}

void UIDailyAttendancePopup::SetUpTimer() {
    // When the refresh reports a change, the rows are filled again, as the day they were drawn for
    // may no longer be current.
    if (auto* manager = DailyAttendanceManager::Find(); manager && manager->RefreshDailyAttendance()) SetUp();
    // One countdown at a time: the one before stops here.
    _timerRoutine.Cancel();
    _timerRoutine = Platform::Async::CancellationSource(Platform::Async::CancellationToken::Current());
    Platform::Async::Forget(Countdown(_timerRoutine.Token()));
}

Platform::Async::Task<void> UIDailyAttendancePopup::Countdown(Platform::Async::CancellationToken token) {
    while (true) {
        auto* manager = DailyAttendanceManager::Find();
        const int64_t remaining = manager ? manager->GetRemainTimeSecond() : 0;
        if (auto* t = _txtTimer.Get()) t->SetText(TimerText(remaining));
        // The text is written before this test, so the timer shows 00:00:00 when the time is up.
        if (remaining <= 0) break;
        co_await Platform::Async::Delay(1000, token);
        // A cancelled wait must end here, before any member is touched, because the popup may be
        // hidden or destroyed by now. The token is the coroutine's own copy and can still be read.
        if (token.IsCancellationRequested()) co_return;
    }
    // Without a manager there is nothing to turn over: stop rather than spin.
    if (!DailyAttendanceManager::Find()) co_return;
    co_await Platform::Async::Delay(1000, token);
    if (token.IsCancellationRequested()) co_return;
    // This cancels the source the present countdown runs under and starts a new one, so it has to
    // stay the last step.
    SetUpTimer();
}

bool UIDailyAttendancePopup::CanClaim() const {
    auto* manager = DailyAttendanceManager::Find();
    return manager && _currentSelectedItem.Get() && !manager->DailyAttendanceRewardClaimed();
}

void UIDailyAttendancePopup::Claim() {
    // The event comes first, while the rows still hold this claim's items, doubled or not. SetUp
    // then rebuilds those lists and shows the day as taken.
    if (auto* manager = DailyAttendanceManager::Find()) manager->FireDailyAttendanceClaimed();
    SetUp();
    Hide(false);
}

void UIDailyAttendancePopup::OnClaimClick() {
    if (!CanClaim()) return;
    Claim();
}

void UIDailyAttendancePopup::OnClaimClickX2() {
    if (!CanClaim()) return;
    auto* ads =
        Game::Services::AdsManager::IsInstanceValid() ? Game::Services::AdsManager::Instance() : nullptr;
    // Without a ready video nothing is claimed, so the plain claim stays open to the player.
    if (!ads || !ads->HasAdsRewardedVideo(Game::Services::AdsType::Bonus_Reward)) {
        Dask::UI::UIManager::ShowAlertMessage(
            Dask::Localization::TextLocalizer::GetString("txtAdsUnavailable",
                                                         Dask::Localization::LocalizationCategory::NONE),
            Dask::UI::AlertType::Error);
        return;
    }
    Platform::Handle<UIDailyAttendancePopup> self(this);
    ads->WatchRewardedVideo(Game::Services::AdsType::Bonus_Reward, [self] {
        auto* popup = self.Get();
        // The day may have been claimed (or turned) while the video played.
        if (!popup || !popup->CanClaim()) return;
        // Doubling has to precede Claim, which reads the row's items as it fires the event.
        if (auto* row = popup->_currentSelectedItem.Get()) row->OnClaimClickX2();
        popup->Claim();
    });
}

}  // namespace Game::Progression
