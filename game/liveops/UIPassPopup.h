#pragma once
// The season pass: its levels as rows (free and premium reward each), the header measuring the
// points toward the next level, the skip to the next level for gems, the claim notice and the
// season's countdown. The points, claims and premium flag live in the game model.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/core/config/ConfigPass.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace Game {
class GameManager;
}

namespace Game::LiveOps {

class MoorvalePassItem;

class UIPassPopup : public Game::UI::UIPopupOrl {
public:
    static constexpr int kSkipGemCost = 3;

    struct Param : Game::UI::UIPopupOrl::TutStageParam {
        std::function<void()> OnHiding;
    };

    void VisitFields(Platform::FieldVisitor& v) override;
    void Update() override;

    int CurrentProgress() const { return _currentProgress; }
    int ItemCount() const { return _itemCount; }
    int GetPassCurrentLevel() const;
    // The current level for these points in this table: -1 below level 1.
    static int CurrentLevelFor(const Orl::Config::ConfigPass& pass, int points);
    // The record of a level, the last level's beyond the end and none below level 1.
    static const Orl::Config::ConfigPassRecord* Record(int level);
    bool IsRewardFreeClaimed(int level) const;
    bool IsRewardPremiumClaimed(int level) const;
    bool IsRewardPremiumPurchased() const;
    void SaveRewardsClaimedFree(int level);
    void SaveRewardsClaimedPremium(int level);
    void OnClaimRewardNotice();
    void UnlockNextPassLevel();
    void OnBuyPremiumClick();
    void OnPremiumPassPurchased();
    void OnClickPassGuide();
    void RefreshScroll();

    // Seconds left in the season started on initDay lasting durationDays, never below 0.
    static int64_t RemainSeconds(int64_t initDay, int64_t durationDays, int64_t nowSeconds);
    // The countdown's text: "hh:mm:ss" below a day, the localised days, hours and minutes above.
    static std::string CountdownText(int64_t seconds);

    Platform::UI::Text* NextLevelText() const { return _txtNextLevel.Get(); }
    Platform::UI::Text* ProgressText() const { return _txtProgress.Get(); }
    Platform::UI::Text* TimerText() const { return _txtTimer.Get(); }
    float SliderValue() const;
    std::vector<MoorvalePassItem*> ShownRows() const;
    Platform::UI::RecyclingListView* ListView() const { return _mLoopListView.Get(); }
    static Game::GameManager* Manager();

protected:
    void OnShowing() override;
    void OnHiding() override;
    void OnInit() override;

private:
    void Init();
    void SetUpUI();
    void ShowTutorial();
    void SetupRow(int index, Platform::GameObject* row);
    void SaveList(const std::vector<int>& list, bool premium);

    Platform::Handle<Platform::UI::RecyclingListView> _mLoopListView;
    Platform::Handle<Platform::UI::Text> _txtNextLevel;
    Platform::Handle<Platform::UI::Text> _txtProgress;
    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<Platform::UI::Image> _sliderProgress;
    Platform::Handle<Platform::GameObject> _btnActivatePremium;
    Platform::Handle<Platform::GameObject> _premiumCheck;
    Platform::Handle<Platform::UI::Button> _btnBuyPremium;
    Platform::Handle<Platform::UI::Button> _btnGuide;
    Platform::Handle<Platform::GameObject> _tutBlockScreen;
    std::vector<PopupTutStage> _tutorialStages;

    bool _isInit = false;
    int _itemCount = 0;
    int _currentProgress = 0;
    // The countdown: seconds left and the wait to the next minute's step.
    bool _countdownRunning = false;
    int64_t _remaining = 0;
    float _countdownWait = 0;
    std::vector<int> _lstRewardsClaimedFree;
    std::vector<int> _lstRewardsClaimedPremium;
    std::map<int, Platform::Handle<MoorvalePassItem>> _dctAllScrollItem;
    std::shared_ptr<Param> _param;
};

}  // namespace Game::LiveOps
