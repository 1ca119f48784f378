/*
 * Runs the wallet hub: its tabs, account texts, quest, friend, pet and event lists, outside links,
 * and the logout. Opening first checks the state of the account's e-mails, sets the list views up
 * once, then redraws everything. Each redraw copies the wallet manager's data into the popup and
 * builds the lists from that copy, while list views call back by index for their rows. Backend
 * answers and delayed tasks hold a handle to the popup and test it before touching it, because it
 * may be gone by then. Update counts the event's remaining time down from a server time held here.
 */
#include "game/web3/UISEITaskPopup.h"

#include <sstream>

#include "game/account/PlayFabManager.h"
#include "game/account/PlayerDataManager.h"
#include "game/core/config/ConfigManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/progression/PrestigeManager.h"
#include "game/web3/SEIWalletManager.h"
#include "game/web3/UILeaderboardRewardItem.h"
#include "game/web3/UISEIInventoryItem.h"
#include "game/web3/UISEILoginPopup.h"
#include "game/web3/UISEITaskItem.h"
#include "game/web3/UISEIWalletEventLeaderboardRow.h"
#include "game/web3/UISEIWalletReferral.h"
#include "kit/backend/APIManager.h"
#include "kit/backend/SyncModelAzure.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIInputBlockingPanel.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Clipboard.h"
#include "platform/services/UrlOpener.h"
#include "platform/text/Format.h"

namespace Game::Web3 {

REGISTER_COMPONENT(UISEITaskPopup);

using Brisko::PlayFabAPI::APIManager;
using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Dask::UI::AlertType;
using Dask::UI::UIInputBlockingPanel;
using Dask::UI::UIManager;
using Orl::Config::QuestProp;
using Orl::Config::QuilloQuestType;
using T = SEIWalletTabs;

namespace {

// How many ranking entries one event request asks for.
constexpr int kLeaderboardPage = 100;
// Longest wallet address shown whole; a longer one is cut to this length and gets three dots.
constexpr size_t kShortAddress = 20;
// The partner platform's web app behind the withdraw button.
const std::string kWithdrawURL = "https://app.moorvale.example/wallet";

SEIWalletManager* Wallet() {
    return SEIWalletManager::Registered();
}

// Stream formatting drops trailing zeros, which std::to_string would keep: 12.5 stays \"12.5\" and
// 3 becomes \"3\", not \"3.000000\".
std::string General(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void SetText(const Platform::Handle<Platform::UI::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

void SetActive(const Platform::Handle<Platform::GameObject>& go, bool active) {
    if (auto* g = go.Get()) g->SetActive(active);
}

// Opens an outside address through the desktop's opener; only https addresses are handed on.
void OpenLink(const std::string& url) {
    // A missing address is an ordinary case, for example title data that has not arrived, so it is
    // dropped without a warning.
    if (url.empty()) return;
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // test. It is case-sensitive, so an address with the scheme in capitals is refused too.
    if (url.rfind("https://", 0) != 0) {
        Game::Log::Warning("[UISEITaskPopup] refused a link that is not https");
        return;
    }
    Platform::UrlOpener::Open(url);
}

// The hosts of the game's own fixed links may open.
void AllowFixedHosts() {
    for (const std::string* url :
         {&Orl::OrlDefine::DiscordURL, &Orl::OrlDefine::XURL, &Orl::OrlDefine::XSEIURL,
          &Orl::OrlDefine::WebsiteURL, &Orl::OrlDefine::WhitepaperURL, &kWithdrawURL}) {
        // The scheme is eight characters long. The min keeps substr within range for a shorter or
        // empty address, since substr throws when its start lies past the end.
        const std::string rest = url->substr(std::min(url->size(), std::string("https://").size()));
        // The host ends at the first slash, question mark, hash or colon, so path, query and port
        // are left out. With none of them present the whole rest counts as the host.
        Platform::UrlOpener::AllowHost(rest.substr(0, rest.find_first_of("/?#:")));
    }
}

// Points into the manager's own title data and is null while that is absent. Callers use it at
// once and do not keep it.
const Orl::TitleDataDefine* Define() {
    auto* playFab = Orl::PlayFabManager::Instance();
    return playFab && playFab->titleDataDefine ? &*playFab->titleDataDefine : nullptr;
}

}  // namespace

void UISEITaskPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("ob_Login", ob_Login).Field("ob_Logout", ob_Logout);
    v.Field("Txt_AccountEmailAddress", Txt_AccountEmailAddress)
        .Field("Txt_AccountWalletAddress", Txt_AccountWalletAddress)
        .Field("Txt_VyPoint", Txt_VyPoint)
        .Field("Txt_Gem", Txt_Gem)
        .Field("Txt_VyPointEarned", Txt_VyPointEarned)
        .Field("Txt_ReferralCode", Txt_ReferralCode)
        .Field("Txt_FriendInvited", Txt_FriendInvited)
        .Field("Txt_ReferralDesc", Txt_ReferralDesc)
        .Field("Txt_TitleEventTimeLeft", Txt_TitleEventTimeLeft)
        .Field("Txt_RankNotice", Txt_RankNotice);
    v.Field("transRefFriendsContainer", transRefFriendsContainer)
        .Field("friendRowTemplate", friendRowTemplate);
    v.Field("go_MainQuest", go_MainQuest)
        .Field("btn_tab_quest_highlight", btn_tab_quest_highlight)
        .Field("go_MainSocial", go_MainSocial)
        .Field("btn_tab_social_highlight", btn_tab_social_highlight)
        .Field("go_MainReferral", go_MainReferral)
        .Field("btn_tab_referral_highlight", btn_tab_referral_highlight)
        .Field("go_MainEvent", go_MainEvent)
        .Field("btn_tab_event_highlight", btn_tab_event_highlight)
        .Field("go_Event_Leaderboard", go_Event_Leaderboard)
        .Field("btn_sub_tab_event_leaderboard_highlight", btn_sub_tab_event_leaderboard_highlight)
        .Field("go_Event_Rewards", go_Event_Rewards)
        .Field("btn_sub_tab_event_reward_highlight", btn_sub_tab_event_reward_highlight);
    v.Field("llvQuest", llvQuest)
        .Field("llvEventLeaderboard", llvEventLeaderboard)
        .Field("llvEventRewards", llvEventRewards)
        .Field("llvInventory", llvInventory)
        .Field("go_Inventory", go_Inventory)
        .Field("btn_tab_Inventorys_highlight", btn_tab_Inventorys_highlight)
        .Field("selfRow", selfRow);
    v.Field("btnQuest", btnQuest)
        .Field("btnSocial", btnSocial)
        .Field("btnReferral", btnReferral)
        .Field("btnRank", btnRank)
        .Field("btnRankReward", btnRankReward)
        .Field("btnStorage", btnStorage)
        .Field("btnLogin", btnLogin)
        .Field("btnLogout", btnLogout)
        .Field("btnRefresh", btnRefresh)
        .Field("btnCopyAddress", btnCopyAddress)
        .Field("btnCopyUID", btnCopyUID)
        .Field("btnWithdraw", btnWithdraw)
        .Field("btnTelegram", btnTelegram)
        .Field("btnDiscord", btnDiscord)
        .Field("btnX", btnX)
        .Field("btnXSei", btnXSei)
        .Field("btnWebsite", btnWebsite)
        .Field("btnWhitepaper", btnWhitepaper)
        .Field("btnRankNotice", btnRankNotice)
        .Field("btnSubRank", btnSubRank)
        .Field("btnInventory", btnInventory)
        .Field("txtNoPets", txtNoPets);
}

// Wires the buttons through one table of handle and handler, so a new button needs a line here as
// well as its field. A button the panel lacks is skipped. The rank tab and the ranking sub-tab
// share one handler.
void UISEITaskPopup::InitOnCreate() {
    UIPopupOrl::InitOnCreate();
    // The fixed hosts are registered before any button is wired, so that no press can come ahead
    // of them.
    AllowFixedHosts();
    const std::pair<Platform::Handle<Platform::UI::Button>*, void (UISEITaskPopup::*)()> buttons[] = {
        {&btnQuest, &UISEITaskPopup::OnClickButtonQuest},
        {&btnSocial, &UISEITaskPopup::OnClickButtonSocial},
        {&btnReferral, &UISEITaskPopup::OnClickButtonReferral},
        {&btnRank, &UISEITaskPopup::OnClickButtonRank},
        {&btnRankReward, &UISEITaskPopup::OnClickButtonRankReward},
        {&btnStorage, &UISEITaskPopup::OnClickBUttonStorage},
        {&btnLogin, &UISEITaskPopup::OnClickLogin},
        {&btnLogout, &UISEITaskPopup::OnClickLogout},
        {&btnRefresh, &UISEITaskPopup::OnClickRefresh},
        {&btnCopyAddress, &UISEITaskPopup::OnClickAccountAddress},
        {&btnCopyUID, &UISEITaskPopup::OnClickCopyUID},
        {&btnWithdraw, &UISEITaskPopup::OnClickWithdraw},
        {&btnTelegram, &UISEITaskPopup::OnClickButtonTelegram},
        {&btnDiscord, &UISEITaskPopup::OnClickButtonDiscord},
        {&btnX, &UISEITaskPopup::OnClickButtonX},
        {&btnXSei, &UISEITaskPopup::OnClickButtonX_SEI},
        {&btnWebsite, &UISEITaskPopup::OnClickButtonWebsite},
        {&btnWhitepaper, &UISEITaskPopup::OnClickButtonWhitepaper},
        {&btnRankNotice, &UISEITaskPopup::OnClickRankNotice},
        {&btnSubRank, &UISEITaskPopup::OnClickButtonRank},
        {&btnInventory, &UISEITaskPopup::OnClickButtonInventory},
    };
    for (const auto& [button, handler] : buttons)
        if (auto* b = button->Get()) b->onClick.AddListener({this, handler});
}

// ---- opening -------------------------------------------------------------------------------

void UISEITaskPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    OnOpen();
}

void UISEITaskPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    SEIWalletManager::SwapPets();
}

void UISEITaskPopup::OnOpen() {
    CheckSEIEmailValid();
    // Runs on the first opening alone: the views take their callbacks once, and later openings
    // change counts and contents. The selected tab is set in here too, so a reopened hub comes
    // back on the tab it was left on.
    if (!_isInit) {
        if (auto* list = llvQuest.Get()) {
            // Picks the row's prefab by what the entry is, a section title or a quest. An index
            // outside the list falls back to the quest row instead of reading past the end.
            list->templateForIndex = [this](int index) {
                const bool title = index >= 0 && index < static_cast<int>(_listQuestData.size()) &&
                                   _listQuestData[static_cast<size_t>(index)].IsTitle;
                return std::string(title ? TitleItem : TaskItem);
            };
            // Starts with no rows; UpdateQuest sets the real count once the list has been built.
            list->InitListView(0,
                               [this](int i, Platform::GameObject* row) { OnGetItemByIndex_Quest(i, row); });
        }
        if (auto* list = llvInventory.Get())
            list->InitListView(
                0, [this](int i, Platform::GameObject* row) { OnGetItemByIndex_Inventory(i, row); });
        if (auto* list = llvEventLeaderboard.Get())
            list->InitListView(
                0, [this](int i, Platform::GameObject* row) { OnGetItemByIndex_Event_Leaderboard(i, row); });
        if (auto* list = llvEventRewards.Get())
            list->InitListView(
                0, [this](int i, Platform::GameObject* row) { OnGetItemByIndex_Event_Rewards(i, row); });
        if (auto* wallet = Wallet()) Platform::Async::Forget(wallet->SendDummyTransaction("vy_open_popup"));
        CheckForLevelQuest();
        _SEItabs = T::Quest;
        UpdateTabs();
        _isInit = true;
    }
    UpdateReferral();
    UpdateQuest();
    UpdateEvent();
    UpdatePetsEquip();
    UpdateReferralList();
}

// Sorts the account into four cases. Without e-mail data the hub closes with an alert. A login
// address that is not yet confirmed leads to the pending panel, and a contact address without a
// login is removed. With both addresses empty, or both equal and confirmed, nothing happens here
// and the hub stays open.
void UISEITaskPopup::CheckSEIEmailValid() {
    auto* wallet = Wallet();
    if (!wallet || !wallet->AccountEmailsData()) {
        UIManager::ShowAlertMessage(
            TextLocalizer::GetString("txtServerNotRespond", LocalizationCategory::Default),
            AlertType::Normal);
        Hide(false);
        return;
    }
    const auto& info = *wallet->AccountEmailsData();
    Platform::Handle<UISEITaskPopup> self(this);
    // Both conditions are needed: the contact address has to be the login address, and it has to
    // be confirmed. A login address beside an empty contact address therefore counts as pending.
    if (!info.LoginEmail.empty() &&
        (info.ContactEmail != info.LoginEmail || info.VerificationStatus != "Confirmed")) {
        auto param = std::make_shared<UISEILoginPopup::Param>();
        param->PopupLoginState = SEIWalletLoginState::Pending;
        // The hub is hidden while the player confirms, so it is reached through the handle and
        // refreshed only if it still exists.
        param->OnCloseCallback = [self] {
            if (auto* me = self.Get()) me->OnClickRefresh();
        };
        UIManager::ShowPopup("SEIWalletAccount", param);
        Hide(false);
        return;
    }
    if (!info.ContactEmail.empty() && info.LoginEmail.empty()) {
        // A contact address left by an unfinished registration: it goes, and the hub opens again.
        Hide(false);
        auto* backend = APIManager::Backend();
        if (!backend) return;
        UIInputBlockingPanel::Show(true);
        // The steps are chained, each started by the success of the one before: remove the
        // address, request the wallet again, open the hub. The callbacks capture nothing from this
        // popup, so they work even if it has been destroyed. A failed removal ends the chain, and
        // the hub stays closed.
        backend->RemoveContactEmail(
            [](const Platform::Backend::Empty&) {
                if (auto* wallet = Wallet())
                    Platform::Async::Forget(wallet->RequestWallet(
                        [](bool ok, const void*) {
                            if (ok) UIManager::ShowPopup("SEIWalletTask");
                        },
                        false));
            },
            [](const Platform::Backend::BackendError&) {});
        UIInputBlockingPanel::Hide();
    }
}

// Reports the current prestige level of worlds 1 and 2 as progress of their quests. Without a
// prestige manager level 1 is reported.
void UISEITaskPopup::CheckForLevelQuest() {
    auto* wallet = Wallet();
    if (!wallet) return;
    auto* prestige = Game::Progression::PrestigeManager::Registered();
    wallet->UpdateQuestProgress(QuestProp::FullyUpgradeWorld_1,
                                {prestige ? prestige->GetPrestigeLevel(1) : 1});
    wallet->UpdateQuestProgress(QuestProp::FullyUpgradeWorld_2,
                                {prestige ? prestige->GetPrestigeLevel(2) : 1});
}

// ---- tabs ----------------------------------------------------------------------------------

void UISEITaskPopup::SetSEIstate(int tab) {
    _SEItabs = static_cast<T>(tab);
    UpdateTabs();
}

Platform::GameObject* UISEITaskPopup::Panel(T tab) const {
    switch (tab) {
        case T::Quest:
            return go_MainQuest.Get();
        case T::Social:
            return go_MainSocial.Get();
        case T::Inventory:
            return go_Inventory.Get();
        case T::Referral:
            return go_MainReferral.Get();
        case T::LeaderboardEvent:
            return go_Event_Leaderboard.Get();
        case T::EventReward:
            return go_Event_Rewards.Get();
        default:
            return nullptr;
    }
}

// Both event sub-tabs map to the same highlight, which is why UpdateTabs treats them apart from
// the others.
Platform::GameObject* UISEITaskPopup::TabHighlight(T tab) const {
    switch (tab) {
        case T::Quest:
            return btn_tab_quest_highlight.Get();
        case T::Social:
            return btn_tab_social_highlight.Get();
        case T::Inventory:
            return btn_tab_Inventorys_highlight.Get();
        case T::Referral:
            return btn_tab_referral_highlight.Get();
        case T::LeaderboardEvent:
        case T::EventReward:
            return btn_tab_event_highlight.Get();
        default:
            return nullptr;
    }
}

Platform::GameObject* UISEITaskPopup::SubTabHighlight(T tab) const {
    if (tab == T::LeaderboardEvent) return btn_sub_tab_event_leaderboard_highlight.Get();
    if (tab == T::EventReward) return btn_sub_tab_event_reward_highlight.Get();
    return nullptr;
}

// Sets every panel on or off from the selected tab, so it can be called at any time and does not
// depend on what was visible before. It also picks the account block, which makes it part of each
// quest and referral redraw.
void UISEITaskPopup::UpdateTabs() {
    for (T tab : {T::Quest, T::Social, T::Inventory, T::Referral, T::LeaderboardEvent, T::EventReward}) {
        const bool on = _SEItabs == tab;
        if (auto* panel = Panel(tab)) panel->SetActive(on);
        if (auto* sub = SubTabHighlight(tab)) sub->SetActive(on);
        // The two event tabs share a highlight, so a pass for the unselected one would switch off
        // what the selected one had lit. It is set once after the loop instead.
        if (tab != T::LeaderboardEvent && tab != T::EventReward)
            if (auto* highlight = TabHighlight(tab)) highlight->SetActive(on);
    }
    // The event panel and its tab stay lit for both of its sub-tabs.
    const bool event = _SEItabs == T::LeaderboardEvent || _SEItabs == T::EventReward;
    SetActive(go_MainEvent, event);
    SetActive(btn_tab_event_highlight, event);
    auto* wallet = Wallet();
    const bool linked = wallet && wallet->IsWalletLinkedEmail();
    // ob_Login is the block for a linked wallet and ob_Logout the one for a wallet without an
    // e-mail. A missing wallet manager counts as not linked.
    SetActive(ob_Login, linked);
    SetActive(ob_Logout, !linked);
}

// Returns true when the player must be stopped, and has then already opened the login popup; a
// caller has to leave its tab unchanged. The quest and pets tabs do not ask, so they open without
// a linked e-mail.
bool UISEITaskPopup::Gated() {
    auto* wallet = Wallet();
    if (wallet && wallet->IsWalletLinkedEmail()) return false;
    OnClickLogin();
    return true;
}

void UISEITaskPopup::OnClickButtonQuest() {
    SetSEIstate(static_cast<int>(T::Quest));
}
void UISEITaskPopup::OnClickButtonSocial() {
    if (!Gated()) SetSEIstate(static_cast<int>(T::Social));
}
void UISEITaskPopup::OnClickButtonReferral() {
    if (Gated()) return;
    // Redrawn before the switch, so the panel already has its new contents when it appears.
    UpdateReferral();
    SetSEIstate(static_cast<int>(T::Referral));
}
void UISEITaskPopup::OnClickButtonRank() {
    if (Gated()) return;
    // Requests the ranking again on each press. The answers come through callbacks, which fill the
    // list and the player's own row whenever they arrive.
    UpdateEvent();
    SetSEIstate(static_cast<int>(T::LeaderboardEvent));
}
void UISEITaskPopup::OnClickButtonRankReward() {
    if (!Gated()) SetSEIstate(static_cast<int>(T::EventReward));
}
// The pets tab: the pet list is asked for again, then the grid drawn.
void UISEITaskPopup::OnClickButtonInventory() {
    SetSEIstate(static_cast<int>(T::Inventory));
    UpdateInventory();
}
void UISEITaskPopup::OnClickBUttonStorage() {
    UIManager::ShowAlertMessage(TextLocalizer::GetString("txtComingSoon"), AlertType::Error);
}

void UISEITaskPopup::OnClickLogin() {
    auto param = std::make_shared<UISEILoginPopup::Param>();
    param->PopupLoginState = SEIWalletLoginState::FirstPage;
    Platform::Handle<UISEITaskPopup> self(this);
    // Called when the login popup closes, whatever the player did there, so the hub picks up a new
    // link without being reopened.
    param->OnCloseCallback = [self] {
        if (auto* me = self.Get()) me->OnClickRefresh();
    };
    UIManager::ShowPopup("SEIWalletAccount", param);
}

// ---- account texts and lists -----------------------------------------------------------------

void UISEITaskPopup::UpdateUIs() {
    auto* wallet = Wallet();
    // The copy is replaced before the checks below, also by an empty one. UpdateQuestList and
    // UpdateReferralList read it, which is why their callers run this method first.
    _data = wallet ? wallet->Data() : std::optional<SEIWalletData>{};
    // The texts are written as a set: without an e-mail and a wallet block all of them keep what
    // they showed.
    if (!_data || !_data->Email || !_data->Wallet) return;
    SetText(Txt_AccountEmailAddress, _data->Email->EmailAddress);
    const std::string& address = _data->Wallet->WalletAddress;
    // A 42-character address shows its first 20 characters and three dots; one of exactly 20 is
    // shown whole. The copy button takes the full address from the wallet data, not this text.
    SetText(Txt_AccountWalletAddress,
            address.size() > kShortAddress ? address.substr(0, kShortAddress) + "..." : address);
    // The player's PlayFab id doubles as the referral code, and OnClickCopyUID copies the same id.
    SetText(Txt_ReferralCode, Brisko::LocalPlayerData::LocalPlayerData::GetPlayFabId());
    SetText(Txt_VyPoint, _data->Points ? General(_data->Points->OSKREL) : "0");
    // The gem count comes from the running game's model, not from the wallet; with no game loaded
    // the text is left alone.
    if (auto* gm = Orl::OrlUtil::Level->CurrentGameManager(); gm && gm->Model)
        SetText(Txt_Gem, std::to_string(gm->Model->Gem));
    // An absent friend list counts as an empty one, so both texts below read \"x0\".
    const auto referees = _data->Referees.value_or(std::vector<SEIWalletReferee>{});
    float earned = 0;
    for (const auto& r : referees) earned += r.Vy;
    SetText(Txt_FriendInvited, "x" + std::to_string(referees.size()));
    SetText(Txt_VyPointEarned, "x" + General(earned));
    const auto& referral = wallet->ReferralConfig();
    // The config holds a fraction and the text wants a percentage: 0.05 is shown as 5. Without a
    // config both numbers are 0.
    const float percent = referral ? referral->ReferralEarnPercent * 100.0f : 0.0f;
    const float points = referral ? referral->ReferralEarnPoint : 0.0f;
    SetText(Txt_ReferralDesc, TextLocalizer::GetString("txtTInviteFriendDesc", LocalizationCategory::Task,
                                                       General(percent), General(points)));
    if (const auto* define = Define()) SetText(Txt_RankNotice, define->RankNoticeText);
}

// Rebuilds the flat list the quest view draws: social, daily and game sections, each a title entry
// followed by its quests. The three titles are present even when there is no quest data, so the
// tab is not blank.
void UISEITaskPopup::UpdateQuestList() {
    _listQuestData.clear();
    _listQuestData.push_back({true, "txtTSocialTask"});
    if (!_data || !_data->Quest) {
        _listQuestData.push_back({true, "txtTDailyTask"});
        _listQuestData.push_back({true, "txtTGameTask"});
        return;
    }
    const auto& quests = _data->Quest->List;
    // Id and kind must both match. Another quest of the same kind but with a different id is an
    // ordinary entry and goes through the filter below.
    auto isBitget = [](const SEIWalletQuestViewData& q) {
        return q.ID == kBitgetQuestId && q.prop() == QuestProp::BitgetWallet;
    };
    // This quest is pinned right under the social title, without the availability test the others
    // pass. If it is missing, an error is logged and the rest of the list is still built.
    const auto bitget = std::find_if(quests.begin(), quests.end(), isBitget);
    if (bitget != quests.end())
        _listQuestData.push_back(*bitget);
    else
        Game::Log::Error("No BitgetWallet quest found");
    // Appends the quests of one type in the order the wallet data has them. A quest without a
    // config record, or whose Available is not 1, is left out; skipBitget keeps the pinned quest
    // from appearing twice in the social section.
    auto add = [&](QuilloQuestType type, bool skipBitget) {
        for (const auto& q : quests) {
            const auto* r = q.record();
            if (!r || r->Type != type || r->Available != 1 || (skipBitget && isBitget(q))) continue;
            _listQuestData.push_back(q);
        }
    };
    add(QuilloQuestType::Social, true);
    _listQuestData.push_back({true, "txtTDailyTask"});
    add(QuilloQuestType::Daily, false);
    _listQuestData.push_back({true, "txtTGameTask"});
    add(QuilloQuestType::Game, false);
}

// The order matters: UpdateUIs takes the fresh copy of the wallet data, UpdateQuestList builds
// from that copy, and only then is the view given its count. Building first would draw the
// previous data.
void UISEITaskPopup::UpdateQuest() {
    UpdateTabs();
    UpdateUIs();
    UpdateQuestList();
    if (auto* list = llvQuest.Get()) {
        // The count must equal the size of the list just built, because the row callback indexes
        // that list.
        list->SetItemCount(static_cast<int>(_listQuestData.size()), true);
        list->Refresh();
    }
}

void UISEITaskPopup::UpdateReferral() {
    UpdateTabs();
    UpdateUIs();
    UpdateReferralList();
}

void UISEITaskPopup::UpdateReferralList() {
    auto* container = transRefFriendsContainer.Get();
    auto* rowTemplate = friendRowTemplate.Get();
    if (!container) return;
    // Runs from the last child to the first, so the indexes still to visit stay valid even if a
    // child leaves the container at once. The template sits among the children and must survive,
    // since the new rows are cloned from it.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        auto* child = container->GetChild(i);
        if (rowTemplate && child == rowTemplate) continue;
        Platform::Object::Destroy(child->gameObject());
    }
    if (!_data || !_data->Referees || !rowTemplate) return;
    for (const auto& referee : *_data->Referees) {
        auto* row = Platform::Object::Instantiate(rowTemplate->gameObject(), container);
        if (auto* item = row->GetComponent<UISEIWalletReferral>()) {
            item->SetPopup(this);
            item->SetItemData(referee);
        }
        // Switched on explicitly after filling, so the template itself may stay inactive in the
        // panel.
        row->SetActive(true);
    }
}

// Row callback of the quest view, which asks by index. The bounds are tested against the current
// list, and a row without the expected component is left as it is.
void UISEITaskPopup::OnGetItemByIndex_Quest(int index, Platform::GameObject* row) {
    if (index < 0 || index >= static_cast<int>(_listQuestData.size())) {
        Game::Log::Error(std::to_string(index) + " Reward index not found");
        return;
    }
    auto* item = row ? row->GetComponent<UISEITaskItem>() : nullptr;
    if (!item) return;
    item->SetPopup(this);
    const auto& q = _listQuestData[static_cast<size_t>(index)];
    if (q.IsTitle)
        item->SetItemDataTitle(q.TitleKey);
    else
        item->SetItemData(q);
}

// ---- social links ----------------------------------------------------------------------------

void UISEITaskPopup::OpenSocial(const std::string* url, int delayMs, QuestProp prop) {
    // The address is read here, before the task starts, and is not passed on to it. That is what
    // lets OnClickDailySocial hand over a pointer to its own local string.
    if (url) OpenLink(*url);
    // Each press waits and reports on its own, also when the popup has closed meanwhile.
    Platform::Handle<UISEITaskPopup> self(this);
    Platform::Async::CancellationToken::Use use(Platform::Async::CancellationToken::None());
    // Handle, delay and quest are parameters, not captures, on purpose. A coroutine copies its
    // parameters into its frame, whereas captures would live in the temporary lambda, which is
    // destroyed at the end of this statement while the task may still be waiting.
    Platform::Async::Forget([](Platform::Handle<UISEITaskPopup> self, int delayMs,
                               QuestProp prop) -> Platform::Async::Task<void> {
        if (delayMs > 0) co_await Platform::Async::Delay(delayMs);
        // The wallet manager is looked up after the wait and does not depend on the popup, so the
        // progress counts even if the popup has gone; only the redraw needs it.
        if (auto* wallet = Wallet()) wallet->UpdateQuestProgress(prop, {1});
        if (auto* me = self.Get()) me->UpdateQuest();
    }(self, delayMs, prop));
}

void UISEITaskPopup::OnClickButtonTelegram() {
    OpenSocial(nullptr, kSocialWaitMs, QuestProp::JoinTelegramGroup);
}
void UISEITaskPopup::OnClickButtonDiscord() {
    OpenSocial(&Orl::OrlDefine::DiscordURL, kSocialWaitMs, QuestProp::JoinDiscord);
}
void UISEITaskPopup::OnClickButtonX() {
    OpenSocial(&Orl::OrlDefine::XURL, kSocialWaitMs, QuestProp::FollowOnX);
}
void UISEITaskPopup::OnClickButtonX_SEI() {
    OpenSocial(&Orl::OrlDefine::XSEIURL, kSocialWaitMs, QuestProp::FollowSEIOnX);
}
void UISEITaskPopup::OnClickButtonWebsite() {
    OpenSocial(&Orl::OrlDefine::WebsiteURL, kSocialWaitMs, QuestProp::VisitWebsite);
}
void UISEITaskPopup::OnClickButtonWhitepaper() {
    OpenLink(Orl::OrlDefine::WhitepaperURL);
}
// The address is taken by value, so it stays valid for the whole call whatever happens to the
// title data. The quest number is cast to a QuestProp, under which OpenSocial reports a progress
// of 1.
void UISEITaskPopup::OnClickDailySocial(int quest, int delayMs, std::string url) {
    // Title-data addresses may name any host: they are opened when they are https.
    if (url.rfind("https://", 0) == 0) {
        // Drops the eight characters of the scheme just tested for; the next line cuts the host
        // out as AllowFixedHosts does.
        const std::string rest = url.substr(8);
        Platform::UrlOpener::AllowHost(rest.substr(0, rest.find_first_of("/?#:")));
    }
    OpenSocial(&url, delayMs, static_cast<QuestProp>(quest));
}
void UISEITaskPopup::OnClickWithdraw() {
    OpenLink(kWithdrawURL);
}
void UISEITaskPopup::OnClickRankNotice() {
    // A negative delay fails the test in OpenSocial, so this link reports without waiting.
    if (const auto* define = Define()) OnClickDailySocial(0, -1, define->RankNoticeURL);
}

// ---- copy, refresh, logout -------------------------------------------------------------------

void UISEITaskPopup::CopyUIDToClipboard(const std::string& text) {
    Platform::Clipboard::SetText(text);
    UIManager::ShowAlertMessage(TextLocalizer::GetString("txtCopied"), AlertType::Normal);
}
// Copies the address in full, although the label may show it shortened.
void UISEITaskPopup::OnClickAccountAddress() {
    auto* wallet = Wallet();
    if (wallet && wallet->Data() && wallet->Data()->Wallet)
        CopyUIDToClipboard(wallet->Data()->Wallet->WalletAddress);
}
void UISEITaskPopup::OnClickCopyUID() {
    CopyUIDToClipboard(Brisko::LocalPlayerData::LocalPlayerData::GetPlayFabId());
}

// Requests the wallet data again and redraws referral, quests and event from it. On a failed
// request the hub keeps showing what it had.
void UISEITaskPopup::OnClickRefresh() {
    auto* wallet = Wallet();
    if (!wallet) return;
    Platform::Handle<UISEITaskPopup> self(this);
    Platform::Async::Forget(wallet->RequestWallet(
        [self](bool ok, const void*) {
            auto* me = self.Get();
            if (!me || !ok) return;
            me->UpdateReferral();
            me->UpdateQuest();
            me->UpdateEvent();
        },
        true));
    wallet->CheckEmailLinked(0);
}

// Asks first, then locks and starts LogOut. An answer other than Accept closes the hub and changes
// nothing else.
void UISEITaskPopup::OnClickLogout() {
    Platform::Handle<UISEITaskPopup> self(this);
    UIManager::ShowMessage(
        TextLocalizer::GetString("txtLogout"), TextLocalizer::GetString("txtAskLogout"),
        Dask::UI::UIMessageBox::MessageBoxType::Yes_No,
        [self](Dask::UI::UIMessageBox::MessageBoxAction action) {
            auto* me = self.Get();
            if (action != Dask::UI::UIMessageBox::MessageBoxAction::Accept) {
                if (me) me->OnCloseClick();
                return true;
            }
            if (!me) return true;
            UIInputBlockingPanel::Show(true);
            // Nothing is saved or synced from here on; the device is wiped only once the sign-out
            // has finished, and then the game ends.
            if (auto* data = Game::Account::PlayerDataManager::Registered()) data->LockSave = true;
            Brisko::LocalPlayerData::SyncManchine::LockSync = true;
            Platform::Async::CancellationToken::Use use(Platform::Async::CancellationToken::None());
            // Both locks have to be set before this starts, or a save or sync could write between
            // the sign-out and the wipe. LogOut releases them again if the server does not take
            // the pending changes.
            Platform::Async::Forget(me->LogOut());
            return true;
        });
}

// Works through managers and static calls and touches no member of the popup, so it can finish
// after the popup has been destroyed. Any member access added after a wait would need a handle.
Platform::Async::Task<void> UISEITaskPopup::LogOut() {
    auto* data = Game::Account::PlayerDataManager::Registered();
    // Changes the server has not taken yet go first: the device is wiped only once the server has
    // them, and keeps everything when it does not answer.
    const auto pending = Brisko::LocalPlayerData::SyncManchine::PendingChanges();
    // With nothing pending this step is skipped and the sign-out starts right away.
    if (!pending.empty() && !APIManager::CurrentPlayFabId().empty()) {
        auto answer = co_await APIManager::CallAzureHost<Brisko::LocalPlayerData::SyncModelAzureResponse>(
            Brisko::LocalPlayerData::SyncModelAzureRequest(pending), false,
            Brisko::PlayFabAPI::LoadingOption::Empty,
            Brisko::LocalPlayerData::SyncManchine::kSendTimeoutSeconds);
        // Undoes what OnClickLogout set up: saving, syncing and input are released, and the player
        // stays signed in with the data intact. Leaving any of these out would let the game go on
        // without saving, syncing or taking input.
        if (!answer.Error.empty()) {
            if (auto* still = Game::Account::PlayerDataManager::Registered()) still->LockSave = false;
            Brisko::LocalPlayerData::SyncManchine::LockSync = false;
            UIInputBlockingPanel::Hide();
            UIManager::ShowAlertMessage(TextLocalizer::GetString("txtServerNotRespond"), AlertType::Error);
            co_return;
        }
    }
    // Awaited, so the game does not quit in the middle of the sign-out.
    if (data) co_await data->Logout(false);
    UIInputBlockingPanel::Hide();
    Platform::Application::Quit();
}

// ---- wallet pets -----------------------------------------------------------------------------

void UISEITaskPopup::UpdateInventory() {
    if (auto* wallet = Wallet()) wallet->GetPetList();
    UpdatePetsEquip();
}

// Shows the no-pets text when there is no wallet manager or its pet list is empty, and otherwise
// gives the grid its count.
void UISEITaskPopup::UpdatePetsEquip() {
    auto* wallet = Wallet();
    auto* list = llvInventory.Get();
    const bool none = !wallet || wallet->Pets().empty();
    if (auto* t = txtNoPets.Get()) t->gameObject()->SetActive(none);
    if (none || !list) return;
    // The popup keeps no copy of the pets: both the count and the row callback read the wallet
    // manager's list.
    list->SetItemCount(static_cast<int>(wallet->Pets().size()), true);
    list->Refresh();
}

void UISEITaskPopup::OnGetItemByIndex_Inventory(int index, Platform::GameObject* row) {
    auto* wallet = Wallet();
    // That list belongs to the manager and may have changed since the count was set, so the index
    // is tested against its present size.
    if (!wallet || index < 0 || index >= static_cast<int>(wallet->Pets().size())) {
        Game::Log::Error(std::to_string(index) + " Reward index not found");
        return;
    }
    if (auto* item = row ? row->GetComponent<UISEIInventoryItem>() : nullptr) {
        item->SetPopup(this);
        item->SetItemData(wallet->Pets()[static_cast<size_t>(index)]);
    }
}

// ---- the wallet event ------------------------------------------------------------------------

void UISEITaskPopup::UpdateEvent() {
    UpdateUIs();
    auto* wallet = Wallet();
    auto* backend = APIManager::Backend();
    if (!wallet || !wallet->EventConfig() || !backend) return;
    const auto& config = *wallet->EventConfig();
    Platform::Handle<UISEITaskPopup> self(this);
    Web3::GetLeaderboard(
        *backend, {config.StatisticName, kLeaderboardPage},
        [self](const GetSEIEventLeaderboardResponse& answer) {
            auto* me = self.Get();
            if (!me) return;
            // Stored before the count is set, because the row callback reads this member and would
            // otherwise index the old entries.
            me->_listEventEntries = answer.Rankings;
            if (auto* list = me->llvEventLeaderboard.Get()) {
                list->SetItemCount(static_cast<int>(answer.Rankings.size()), true);
                list->Refresh();
            }
        },
        [](const Platform::Backend::BackendError&) {});
    // Copied into the popup, so the reward rows do not depend on the config staying the same while
    // they are shown.
    _listRewards = config.LeaderboardReward;
    if (auto* list = llvEventRewards.Get()) {
        list->SetItemCount(static_cast<int>(_listRewards.size()), true);
        list->Refresh();
    }
    // Asks for a single entry around the player. An empty answer, as for a player without a rank,
    // leaves the own row untouched.
    GetLeaderboardAroundEntity(
        *backend, {config.StatisticName, 1},
        [self](const GetSEIEventLeaderboardResponse& answer) {
            auto* me = self.Get();
            if (!me || answer.Rankings.empty()) return;
            if (auto* row = me->selfRow.Get()) {
                row->gameObject()->SetActive(true);
                row->SetPopup(me);
                row->SetItemData(answer.Rankings.front(), false, false);
            }
        },
        [](const Platform::Backend::BackendError&) {});
    // Sets the clock that Update counts on from; each later answer replaces the counted value with
    // the server's own.
    backend->GetTime(
        [self](int64_t ms) {
            if (auto* me = self.Get()) me->_serverTimeMs = ms;
        },
        [](const Platform::Backend::BackendError&) {});
}

void UISEITaskPopup::OnGetItemByIndex_Event_Leaderboard(int index, Platform::GameObject* row) {
    if (index < 0 || index >= static_cast<int>(_listEventEntries.size())) {
        Game::Log::Error(std::to_string(index) + " Reward index not found");
        return;
    }
    if (auto* item = row ? row->GetComponent<UISEIWalletEventLeaderboardRow>() : nullptr) {
        item->SetPopup(this);
        item->SetItemData(_listEventEntries[static_cast<size_t>(index)], false, false);
    }
}

// A reward row stands for a band of ranks, so it receives both limits along with the reward.
void UISEITaskPopup::OnGetItemByIndex_Event_Rewards(int index, Platform::GameObject* row) {
    if (index < 0 || index >= static_cast<int>(_listRewards.size())) {
        Game::Log::Error(std::to_string(index) + " Reward index not found");
        return;
    }
    const auto& band = _listRewards[static_cast<size_t>(index)];
    if (auto* item = row ? row->GetComponent<UILeaderboardRewardItem>() : nullptr)
        item->SetItemData(band.PositionUpper, band.PositionLower, band.Reward);
}

// Takes now in seconds, while the config's times are in milliseconds and are divided by 1000 here.
// It counts to the end of play first, then to the end of the event, and stays at zero after that.
std::string UISEITaskPopup::CountdownText(const ConfigSEIEvent& config, int64_t now) {
    const std::string label = TextLocalizer::GetString("txtTRank", LocalizationCategory::Task);
    int64_t shown = config.TsEndPlayEvent / 1000 - now;
    // Less than a second of play is left, so the target moves to the event's end. With play ended
    // 10 seconds ago and the event ending in 50, the text counts from 50.
    if (shown < 1) {
        shown = config.TsEndEvent / 1000 - now;
        if (shown <= 0) return label + " - 00:00:00";
    }
    const auto [days, hours, minutes, seconds] = Orl::OrlUtil::HandleTime(shown);
    // Pads to two digits: 7 becomes \"07\".
    auto two = [](int64_t v) { return Platform::Format("{0:00}", v); };
    // 86400 seconds make a day. From there on the text shows days, hours and minutes; at 86399 or
    // less the day count is 0, so the clock form can leave it out.
    if (shown > 86399)
        return label + " - " +
               TextLocalizer::GetString("scDateHourMinute", LocalizationCategory::NONE, " " + two(days),
                                        " " + two(hours), " " + two(minutes));
    return label + " - " + two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

void UISEITaskPopup::Update() {
    auto* wallet = Wallet();
    // The countdown waits for the first server time: a clock that starts at year 1 would show nonsense.
    if (!wallet || !wallet->EventConfig() || !_serverTimeMs) return;
    _timer += Platform::Time::deltaTime();
    // The text changes once a second, so frames in between stop here: at 0.016 seconds a frame,
    // about 63 frames pass for one update.
    if (_timer < 1.0f) return;
    _timer = 0;
    // Taken before the clock is moved on, so the text shows the second that has just been held:
    // 5,000,000 ms gives 5000 now, and 5001 on the next turn.
    const int64_t now = *_serverTimeMs / 1000;
    // The held time runs on between backend answers.
    *_serverTimeMs += 1000;
    SetText(Txt_TitleEventTimeLeft, CountdownText(*wallet->EventConfig(), now));
}

}  // namespace Game::Web3
