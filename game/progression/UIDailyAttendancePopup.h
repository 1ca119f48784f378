#pragma once
// The attendance popup: the week's seven days with the ones taken and the one to take now, the
// milestone bar of the 30-claim cycle and the time to the next turn-over. Its two buttons claim
// the day's reward, plainly or doubled after a rewarded ad.
#include <vector>

#include "game/progression/UIDailyAttendanceItem.h"
#include "game/progression/UIDailyAttendanceMilestone.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/Text.h"

namespace Game::Progression {

class UIDailyAttendancePopup : public Game::UI::UIPopupOrl {
public:
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;

    void OnClaimClick();
    void OnClaimClickX2();
    void SetUp();
    void SetUpTimer();

    const std::vector<Platform::Handle<UIDailyAttendanceItem>>& RewardList() const { return _rewardList; }
    UIDailyAttendanceMilestone* Milestone() const { return _milestone.Get(); }
    // The countdown's text: hours (past 24 after an early turn-over), minutes and seconds.
    static std::string TimerText(int64_t seconds);

protected:
    void OnInit() override;
    void OnHiding() override;
    void OnShowing() override;

private:
    bool CanClaim() const;
    void Claim();
    Platform::Async::Task<void> Countdown(Platform::Async::CancellationToken token);

    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<UIDailyAttendanceMilestone> _milestone;
    std::vector<Platform::Handle<UIDailyAttendanceItem>> _rewardList;
    Platform::Async::CancellationSource _timerRoutine;
    Platform::Handle<UIDailyAttendanceItem> _currentSelectedItem;
    Platform::Handle<Platform::UI::Button> _btnClaim, _btnClaimX2;
};

}  // namespace Game::Progression
