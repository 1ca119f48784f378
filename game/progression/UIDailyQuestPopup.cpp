/*
 * Fills the daily-quest popup from the controller and keeps it current while it is open. OnInit
 * subscribes to the controller; each showing then runs Setup, SetupTopUI and SetUpTimer in that
 * order. Rows hold pointers into the controller's quest list, so a list change goes through
 * BuildRows, while a claim only needs Setup to run again. The timer is a coroutine that ends by
 * calling SetUpTimer, which may redraw the quests and starts the next countdown.
 */
#include "game/progression/UIDailyQuestPopup.h"

#include <cstdio>

#include "game/core/level/GameManager.h"
#include "game/hud/GamePlayHudView.h"
#include "game/states/GamePlayState.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/ZoUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace Game::Progression {

REGISTER_COMPONENT(UIDailyQuestPopup);

bool UIDailyQuestPopup::Open() {
    // A Param is passed even though its callback is empty, because OnShowing stops before any
    // set-up when it finds none.
    return Dask::UI::UIManager::ShowPopup("DailyQuest", std::make_shared<Param>());
}

std::string UIDailyQuestPopup::TimerText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    // Seconds are dropped, not rounded: 3725 gives "01:02" and 59 gives "00:00". Hours wrap at 24,
    // so a full 86400 also reads "00:00".
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60));
    return text;
}

void UIDailyQuestPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_topBarController", _topBarController)
        .Field("_content", _content)
        .Field("_questParent", _questParent)
        .Field("_questTemplate", _questTemplate)
        .Field("_txtTimer", _txtTimer)
        .Field("_txtProgress", _txtProgress)
        .Field("_txtReward", _txtReward)
        .Field("_progressSlider", _progressSlider);
}

void UIDailyQuestPopup::OnInit() {
    UIPopupOrl::OnInit();
    if (auto* controller = DailyQuestController::Find()) {
        _controller = Platform::Handle<DailyQuestController>(controller);
        controller->OnProgressChanged() += {this, &UIDailyQuestPopup::OnProgressChanged};
        controller->OnListChanged() += {this, &UIDailyQuestPopup::OnListChanged};
    }
}

void UIDailyQuestPopup::OnDestroy() {
    // The countdown uses this object's members, so it is cancelled before anything else is torn
    // down.
    _timerRoutine.Cancel();
    if (auto* controller = _controller.Get()) {
        controller->OnProgressChanged() -= {this, &UIDailyQuestPopup::OnProgressChanged};
        controller->OnListChanged() -= {this, &UIDailyQuestPopup::OnListChanged};
    }
    UIPopupOrl::OnDestroy();
}

void UIDailyQuestPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    // The cast gives null for a missing parameter as well as for one of another type; both end
    // here with the popup left unfilled.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    if (!_param) {
        Game::Log::Error("[UIDailyQuestPopup] param is null");
        return;
    }
    // Setup comes before SetUpTimer, so the milestone call sees the list as it stood before a
    // possible redraw.
    Setup();
    SetupTopUI();
    SetUpTimer();
}

void UIDailyQuestPopup::OnHiding() {
    if (_param && _param->OnCloseCallBack) _param->OnCloseCallBack();
    _timerRoutine.Cancel();
    UIPopupOrl::OnHiding();
}

void UIDailyQuestPopup::SetupHeader() {
    auto* controller = _controller.Get();
    auto gm = Game::States::GamePlayState::gameManager.lock();
    if (!controller || !gm) return;
    int claimed = 0;
    for (const auto& q : controller->DailyQuests()) claimed += q.IsClaimed;
    // The total comes from the config and not from the list's size. With 2 claimed of 3 slots the
    // text is "2/3" and the slider about 0.67; zero slots give 0 instead of a division by zero.
    const int slots = gm->Config().NumberQuestPerDay;
    if (auto* t = _txtProgress.Get()) t->SetText(std::to_string(claimed) + "/" + std::to_string(slots));
    if (auto* s = _progressSlider.Get()) s->SetValue(slots > 0 ? static_cast<float>(claimed) / slots : 0.0f);
    if (auto* t = _txtReward.Get()) t->SetText(std::to_string(gm->Config().DailyQuestGemReward));
}

void UIDailyQuestPopup::Setup() {
    if (auto* controller = _controller.Get()) controller->ShowDailyQuestMilestoneRewardPopup();
    SetupHeader();
    if (auto* t = _questTemplate.Get()) t->gameObject()->SetActive(false);
    // Rows destroyed elsewhere leave empty handles. Once those are dropped, surviving rows are
    // kept as they are, and new ones are built only when none is left.
    std::erase_if(_questList, [](const auto& row) { return !row.Get(); });
    if (_questList.empty()) BuildRows();
}

void UIDailyQuestPopup::BuildRows() {
    // The old rows go before the checks below, so without a controller or template the list ends
    // up empty rather than stale.
    for (auto& row : _questList)
        if (auto* r = row.Get()) Platform::Object::Destroy(r->gameObject());
    _questList.clear();
    auto* controller = _controller.Get();
    auto* templ = _questTemplate.Get();
    if (!controller || !templ) return;
    // The loop variable must stay a reference: its address is handed to the row, and a copy would
    // be gone after the iteration.
    for (auto& quest : controller->DailyQuests()) {
        auto* row = ZoUtils::InstantiateObject(
            templ, _questParent.Get() ? _questParent.Get() : templ->transform()->parent());
        if (!row) break;
        row->gameObject()->SetActive(true);
        row->Setup(&quest);
        _questList.emplace_back(row);
    }
}

void UIDailyQuestPopup::SetupTopUI() {
    auto* bar = _topBarController.Get();
    auto gm = Game::States::GamePlayState::gameManager.lock();
    if (!bar || !gm || !gm->Model) return;
    bar->SetModel(&*gm->Model);
    gm->Model->SetChanged();
}

void UIDailyQuestPopup::SetUpTimer() {
    auto* controller = _controller.Get();
    // A redraw replaces the list, and the list's event rebuilds the rows.
    if (controller && controller->CheckDailyQuestRefreshable()) controller->RefreshDailyQuest();
    // Cancelling first leaves a single countdown running. When Countdown itself calls this, it
    // cancels its own token, which is harmless only because that call is its last step.
    _timerRoutine.Cancel();
    _timerRoutine = Platform::Async::CancellationSource(Platform::Async::CancellationToken::Current());
    Platform::Async::Forget(Countdown(_timerRoutine.Token()));
}

void UIDailyQuestPopup::Refresh() {
    SetupHeader();
    BuildRows();
}

Platform::Async::Task<void> UIDailyQuestPopup::Countdown(Platform::Async::CancellationToken token) {
    while (true) {
        auto* controller = _controller.Get();
        const int64_t remaining = controller ? controller->GetSecsUntilRefresh() : 0;
        // The text is written before the test, so the final zero is shown too before the loop ends
        // and the two-second pause begins.
        if (auto* t = _txtTimer.Get()) t->SetText(TimerText(remaining));
        if (remaining <= 0) break;
        co_await Platform::Async::Delay(1000, token);
        // The popup may have been hidden or destroyed during the wait, so the token is checked
        // before any member is used again.
        if (token.IsCancellationRequested()) co_return;
    }
    co_await Platform::Async::Delay(2000, token);
    if (token.IsCancellationRequested()) co_return;
    SetUpTimer();
}

void UIDailyQuestPopup::OnProgressChanged(DailyQuestController*,
                                          DailyQuestController::DailyQuestData* quest) {
    // Plain progress is left to the rows; the header counts claims only, so only a claimed quest
    // needs a new pass.
    if (quest && quest->IsClaimed) Setup();
}

void UIDailyQuestPopup::OnListChanged(DailyQuestController*) {
    // Rows point into the list that was just replaced.
    SetupHeader();
    BuildRows();
}

}  // namespace Game::Progression
