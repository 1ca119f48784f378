#pragma once
// The daily-quest popup: today's quests as rows with their progress and claim buttons, the count
// of claimed quests against the day's slots with the milestone's gems, and the time left in the
// UTC day. Opening it, its countdown running out and each claim are the moments the list is
// redrawn and the milestone paid; its rows are rebuilt whenever the controller's list is replaced.
#include <functional>
#include <memory>
#include <vector>

#include "game/progression/DailyQuestController.h"
#include "game/progression/UIDailyQuestItem.h"
#include "game/ui/UIPopupOrl.h"
#include "kit/ui/UISliderImage.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game::UI {
class GamePlayHudView;
}

namespace Game::Progression {

class UIDailyQuestPopup : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnCloseCallBack;
    };

    // Opens the popup by name with an empty parameter, as both of its buttons do.
    static bool Open();

    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;
    void OnBackButtonClick() { Hide(false); }

    void Setup();
    void SetupTopUI();
    void SetUpTimer();
    void Refresh();

    const std::vector<Platform::Handle<UIDailyQuestItem>>& QuestRows() const { return _questList; }
    // The countdown's text for that many seconds left: hours and minutes, two digits each.
    static std::string TimerText(int64_t seconds);

protected:
    void OnInit() override;
    void OnHiding() override;
    void OnShowing() override;

private:
    void SetupHeader();
    void BuildRows();
    void OnProgressChanged(DailyQuestController* sender, DailyQuestController::DailyQuestData* quest);
    void OnListChanged(DailyQuestController* sender);
    Platform::Async::Task<void> Countdown(Platform::Async::CancellationToken token);

    Platform::Handle<Game::UI::GamePlayHudView> _topBarController;
    Platform::Handle<Platform::UI::RectTransform> _content, _questParent;
    Platform::Handle<UIDailyQuestItem> _questTemplate;
    Platform::Handle<Platform::UI::Text> _txtTimer, _txtProgress, _txtReward;
    Platform::Handle<Dask::UI::UISliderImage> _progressSlider;
    std::shared_ptr<Param> _param;
    Platform::Async::CancellationSource _timerRoutine;
    std::vector<Platform::Handle<UIDailyQuestItem>> _questList;
    Platform::Handle<DailyQuestController> _controller;
};

}  // namespace Game::Progression
