#pragma once
// The live event's rewards popup: the reward track (free and premium rewards per event level),
// the guide and the event leaderboard with the player's display name; with LiveOpsEnded it shows
// the final leaderboard of an event that has ended. Event state is the manager's; this popup
// draws it and sends the player's claims, name and premium purchase where they belong.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/core/data/OrlItem.h"
#include "game/ui/UIPopupOrl.h"
#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace Orl::Config {
class ConfigShopRecord;
}

namespace Game::LiveOps {

class LiveOpsRewardItem;
class LiveOpsLeaderboardItem;

class UILiveOpsRewards : public Game::UI::UIPopupOrl {
public:
    struct Param : Dask::UI::UIPopupParam {
        std::function<void()> OnHiding;
        bool LiveOpsEnded = false;
    };
    enum class Tab { Reward, Guide, Leaderboard };

    void VisitFields(Platform::FieldVisitor& v) override;

    // The event timer: "hh:mm:ss" under a day, the localised day text beyond.
    void CountDownTime(int64_t remainSeconds);
    static std::string TimerText(int64_t remainSeconds);

    void OnClickReward();
    void OnClickGuide();
    Platform::Async::Task<void> OnClickLeaderBoard();
    Platform::Async::Task<void> OnClickEditDisplayName();
    void OnBuyPremiumClick();
    void OnPremiumPurchased();
    void RefreshScrollReward();
    Platform::Async::Task<void> DisplayLeaderBoard();
    // The leaderboard tab over these entries (best first), as a board read from the server.
    void ShowLeaderboard(std::vector<Platform::Backend::LeaderboardEntry> entries);

    // The prizes a place shows: the table's own list, with the event's first-place skin in front
    // for place 1 (on a copy: the table's list is what the end-of-event prize reads).
    static std::vector<Orl::OrlItem> PrizesShownFor(int place, int leaderboardSkin);
    // Fills an item row (cells with an icon and a value text, in order) with items; unused cells hide.
    static void FillItemRow(Platform::GameObject* row, const std::vector<Orl::OrlItem>& items);

    // Read by the rows and by tests.
    bool IsEnded() const { return _param && _param->LiveOpsEnded; }
    Tab ShownTab() const { return _shownTab; }
    bool NamePanelShown() const { return _changeNameTab && _changeNameTab->activeSelf(); }
    Platform::UI::InputField* InputField() const { return _inputField.Get(); }
    Platform::UI::RecyclingListView* RewardList() const { return _mLoopListViewReward.Get(); }
    Platform::UI::RecyclingListView* LeaderboardList() const { return _mLoopListViewLeaderboard.Get(); }
    std::vector<LiveOpsRewardItem*> ShownRewardRows() const;
    std::vector<LiveOpsLeaderboardItem*> ShownLeaderboardRows() const;
    LiveOpsLeaderboardItem* PinnedRow() const { return _itemPlayerLeaderboardRankBottom.Get(); }
    const std::vector<Platform::Backend::LeaderboardEntry>& LeaderboardEntries() const {
        return _lstLeaderBoardEntries;
    }
    Platform::UI::Text* TimerLabel() const { return _txtTimer.Get(); }
    Platform::UI::Text* ProgressLabel() const { return _txtProgress.Get(); }
    Platform::UI::Text* NextLevelLabel() const { return _txtNextLevel.Get(); }

    float posYCurrentRank = 0;

protected:
    void OnInit() override;
    void OnShowing() override;
    void OnHiding() override;

private:
    void Init();
    Platform::Async::Task<void> InitEndingRewards();
    void SetUpUI();
    void SetUpUIReward();
    void SetupTopUI();
    void SetUpLeaderboardUI();
    void ShowTab(Tab tab);
    void SetUpLeaderboardList();
    void SetupRewardRow(int index, Platform::GameObject* row);
    void SetupLeaderboardRow(int index, Platform::GameObject* row);
    void FillPinnedRow();
    void Listen(bool on);

    std::vector<Platform::Handle<Platform::UI::Text>> _lstTxtTitle;
    Platform::Handle<Platform::GameObject> _guideTab, _guideContainer;
    Platform::Handle<Platform::GameObject> _rewardTab;
    Platform::Handle<Platform::UI::RecyclingListView> _mLoopListViewReward;
    Platform::Handle<Platform::UI::Text> _txtNextLevel, _txtProgress;
    Platform::Handle<Platform::UI::Image> _sliderProgress;
    Platform::Handle<Platform::UI::Text> _txtTimer;
    Platform::Handle<Platform::GameObject> _btnActivatePremium, _premiumCheck;
    Platform::Handle<Platform::GameObject> _uiTopBar;
    Platform::Handle<Platform::GameObject> _mainBgContainer, _rewardBgContainer;
    Platform::Handle<Platform::UI::Image> _itemProgress;
    Platform::Handle<Platform::GameObject> _leaderboardTab;
    Platform::Handle<Platform::UI::RecyclingListView> _mLoopListViewLeaderboard;
    std::vector<Platform::Handle<Platform::UI::Image>> _imgTopLeaderboardPrize;
    std::vector<Platform::Handle<Platform::GameObject>> _topLeaderboardRewards;
    Platform::Handle<LiveOpsLeaderboardItem> _itemPlayerLeaderboardRankBottom;
    Platform::Handle<Platform::GameObject> _changeNameTab;
    Platform::Handle<Platform::UI::InputField> _inputField;
    // The tab buttons and the panel's buttons.
    Platform::Handle<Platform::UI::Button> _btnTabReward, _btnTabGuide, _btnTabLeaderboard, _btnBuyPremium,
        _btnEditName;

    int _itemCount = 0;
    bool _isInitReward = false;
    bool _isInitLeaderboard = false;
    const Orl::Config::ConfigShopRecord* _record = nullptr;
    std::map<int, Platform::Handle<LiveOpsRewardItem>> _dctRewardItems;
    std::vector<Platform::Backend::LeaderboardEntry> _lstLeaderBoardEntries;
    std::shared_ptr<Param> _param;
    Tab _shownTab = Tab::Reward;
    bool _listening = false;
};

}  // namespace Game::LiveOps
