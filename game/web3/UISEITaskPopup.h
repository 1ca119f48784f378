#pragma once
// The wallet hub: the wallet account (e-mail, address, points, gems), the partner quests with Go
// and Claim, the social links whose visit credits a quest, the referral page with the player's
// code and invited friends, and the wallet event's leaderboard and reward bands with its
// countdown. It keeps no numbers of its own: they come from the wallet manager, the settings and
// the backend, and every action goes back to them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/ui/UIPopupOrl.h"
#include "game/web3/SEIEventLeaderboard.h"
#include "game/web3/SEIWalletData.h"
#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Text.h"

namespace Game::Web3 {

class UISEIWalletEventLeaderboardRow;

enum class SEIWalletTabs : int {
    Login = 0,
    Quest = 1,
    Social = 2,
    Inventory = 3,
    Referral = 4,
    LeaderboardEvent = 5,
    EventReward = 6,
};

class UISEITaskPopup : public Game::UI::UIPopupOrl {
public:
    static constexpr const char* TitleItem = "TitleItem";
    static constexpr const char* TaskItem = "TaskItem";
    static constexpr int kBitgetQuestId = 24;
    static constexpr int kSocialWaitMs = 5000;
    static constexpr int kDailySocialWaitMs = 30000;

    void VisitFields(Platform::FieldVisitor& v) override;
    void InitOnCreate() override;
    void Update() override;

    int SEIstate() const { return static_cast<int>(_SEItabs); }
    void SetSEIstate(int tab);

    // Buttons.
    void OnClickButtonQuest();
    void OnClickButtonSocial();
    void OnClickButtonReferral();
    void OnClickButtonRank();
    void OnClickButtonRankReward();
    void OnClickBUttonStorage();
    void OnClickLogin();
    void OnClickLogout();
    void OnClickRefresh();
    void OnClickAccountAddress();
    void OnClickCopyUID();
    void OnClickWithdraw();
    void OnClickButtonTelegram();
    void OnClickButtonDiscord();
    void OnClickButtonX();
    void OnClickButtonX_SEI();
    void OnClickButtonWebsite();
    void OnClickButtonWhitepaper();
    void OnClickRankNotice();
    // Opens the address (when it is one the game may open), waits, then reports the quest.
    void OnClickDailySocial(int quest, int delayMs, std::string url);

    // Refreshes.
    void UpdateTabs();
    void UpdateUIs();
    void UpdateQuestList();
    void UpdateQuest();
    void UpdateReferral();
    void UpdateReferralList();
    void UpdateEvent();
    void CheckSEIEmailValid();
    void CheckForLevelQuest();
    void UpdateInventory();
    void UpdatePetsEquip();
    // Signs out (after the save and the sync were locked), then ends the game.
    Platform::Async::Task<void> LogOut();

    // The countdown text of the event at this moment (whole UTC seconds).
    static std::string CountdownText(const ConfigSEIEvent& config, int64_t nowSeconds);
    void SetServerTime(int64_t ms) { _serverTimeMs = ms; }
    // Where the player's own leaderboard row sits, written by that row's tracking routine.
    float PosYCurrentRank() const { return posYCurrentRank; }
    void SetPosYCurrentRank(float y) { posYCurrentRank = y; }

    const std::vector<SEIWalletQuestViewData>& QuestRows() const { return _listQuestData; }
    const std::vector<SEIEventLeaderboardEntry>& EventEntries() const { return _listEventEntries; }
    const std::vector<ConfigSEIEventSingle>& EventRewards() const { return _listRewards; }
    Platform::UI::RecyclingListView* QuestList() const { return llvQuest.Get(); }
    Platform::UI::RecyclingListView* EventLeaderboard() const { return llvEventLeaderboard.Get(); }
    Platform::UI::RecyclingListView* EventRewardsList() const { return llvEventRewards.Get(); }
    Platform::UI::RecyclingListView* InventoryList() const { return llvInventory.Get(); }
    Platform::UI::Text* TitleEventTimeLeft() const { return Txt_TitleEventTimeLeft.Get(); }
    Platform::UI::Text* AccountWalletAddress() const { return Txt_AccountWalletAddress.Get(); }
    Platform::UI::Text* VyPoint() const { return Txt_VyPoint.Get(); }
    Platform::UI::Text* FriendInvited() const { return Txt_FriendInvited.Get(); }
    Platform::UI::Text* VyPointEarned() const { return Txt_VyPointEarned.Get(); }
    Platform::GameObject* Panel(SEIWalletTabs tab) const;
    // The highlight of a tab's button (the event tab's own for both event sub-tabs) and of an
    // event sub-tab's button.
    Platform::GameObject* TabHighlight(SEIWalletTabs tab) const;
    Platform::GameObject* SubTabHighlight(SEIWalletTabs tab) const;

protected:
    void OnShowing() override;
    void OnHiding() override;

private:
    void OnOpen();
    void OnGetItemByIndex_Quest(int index, Platform::GameObject* row);
    void OnGetItemByIndex_Inventory(int index, Platform::GameObject* row);
    void OnGetItemByIndex_Event_Leaderboard(int index, Platform::GameObject* row);
    void OnGetItemByIndex_Event_Rewards(int index, Platform::GameObject* row);
    void CopyUIDToClipboard(const std::string& text);
    void OnClickButtonInventory();
    void OpenSocial(const std::string* url, int delayMs, Orl::Config::QuestProp prop);
    bool Gated();

    std::optional<SEIWalletData> _data;
    std::vector<SEIWalletQuestViewData> _listQuestData;
    std::vector<SEIEventLeaderboardEntry> _listEventEntries;
    std::vector<ConfigSEIEventSingle> _listRewards;
    // Held backend time in ms; none until the first answer (the countdown waits for it).
    std::optional<int64_t> _serverTimeMs;
    SEIWalletTabs _SEItabs = SEIWalletTabs::Quest;
    bool _isInit = false;
    float posYCurrentRank = 0;
    float _timer = 0;

    Platform::Handle<Platform::GameObject> ob_Login, ob_Logout;
    Platform::Handle<Platform::UI::Text> Txt_AccountEmailAddress, Txt_AccountWalletAddress, Txt_VyPoint,
        Txt_Gem, Txt_VyPointEarned, Txt_ReferralCode, Txt_FriendInvited, Txt_ReferralDesc,
        Txt_TitleEventTimeLeft, Txt_RankNotice;
    Platform::Handle<Platform::UI::RectTransform> transRefFriendsContainer, friendRowTemplate;
    Platform::Handle<Platform::GameObject> go_MainQuest, btn_tab_quest_highlight, go_MainSocial,
        btn_tab_social_highlight, go_MainReferral, btn_tab_referral_highlight, go_MainEvent,
        btn_tab_event_highlight, go_Event_Leaderboard, btn_sub_tab_event_leaderboard_highlight,
        go_Event_Rewards, btn_sub_tab_event_reward_highlight;
    Platform::Handle<Platform::UI::RecyclingListView> llvQuest, llvEventLeaderboard, llvEventRewards,
        llvInventory;
    Platform::Handle<Platform::GameObject> go_Inventory, btn_tab_Inventorys_highlight;
    Platform::Handle<UISEIWalletEventLeaderboardRow> selfRow;
    Platform::Handle<Platform::UI::Button> btnQuest, btnSocial, btnReferral, btnRank, btnRankReward,
        btnStorage, btnLogin, btnLogout, btnRefresh, btnCopyAddress, btnCopyUID, btnWithdraw, btnTelegram,
        btnDiscord, btnX, btnXSei, btnWebsite, btnWhitepaper, btnRankNotice, btnSubRank, btnInventory;
    Platform::Handle<Platform::UI::Text> txtNoPets;
};

}  // namespace Game::Web3
