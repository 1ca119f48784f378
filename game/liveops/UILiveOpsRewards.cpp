/*
 * Draws the live event's popup from the event manager's state and turns clicks into manager or
 * store calls. Each showing takes one of two paths: a running event opens on the reward track and
 * follows the manager's time signal, while an ended one opens on the final leaderboard with a
 * fixed timer. Both lists are initialised once and refreshed afterwards; their row callbacks read
 * _itemCount and _lstLeaderBoardEntries by index, so those must be set before a list is built or
 * refreshed. Server calls are coroutines that hold a Handle to the popup and resolve it again
 * after each wait, since the popup can be destroyed meanwhile.
 */
#include "game/liveops/UILiveOpsRewards.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "game/core/config/ConfigManager.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/liveops/LiveOpsLeaderboardItem.h"
#include "game/liveops/LiveOpsManager.h"
#include "game/liveops/LiveOpsRewardItem.h"
#include "game/liveops/UILiveOpsWelcomePopup.h"
#include "game/shop/IAPManager.h"
#include "game/ui/UIIcon.h"
#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/RectTransform.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(UILiveOpsRewards);

using Dask::Localization::LocalizationCategory;
using Dask::Localization::TextLocalizer;
using Orl::Config::ConfigManager;

namespace {

// Null when no manager instance exists, so callers test the result before use. Coroutines fetch it
// before they wait and do not touch it afterwards, except OnPremiumPurchased, which fetches it
// after its first pause.
LiveOpsManager* EventManager() {
    return LiveOpsManager::IsInstanceValid() ? LiveOpsManager::Instance() : nullptr;
}

// Takes a localisation key, not finished text; the message is looked up here and shown in the
// error style.
void ShowAlert(const char* key) {
    Dask::UI::UIManager::ShowAlertMessage(TextLocalizer::GetString(key, LocalizationCategory::NONE),
                                          Dask::UI::AlertType::Error);
}

template <class Row>
std::vector<Row*> ShownRows(Platform::UI::RecyclingListView* list) {
    // Collects only the rows the list reports as shown, so the result can be much shorter than the
    // data behind it. A missing list gives an empty vector, and an index without a row, or a row
    // without the wanted component, is skipped.
    std::vector<Row*> out;
    if (!list) return out;
    for (int index : list->ShownIndices())
        if (auto* row = list->GetShownItem(index))
            if (auto* item = row->template GetComponentInChildren<Row>(true)) out.push_back(item);
    return out;
}

}  // namespace

// A new widget handle must be added to this chain for the visitor to see it. Run-time state such
// as _itemCount, _record and _listening is deliberately kept out of it.
void UILiveOpsRewards::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_lstTxtTitle", _lstTxtTitle)
        .Field("_guideTab", _guideTab)
        .Field("_guideContainer", _guideContainer)
        .Field("_rewardTab", _rewardTab)
        .Field("_mLoopListViewReward", _mLoopListViewReward)
        .Field("_txtNextLevel", _txtNextLevel)
        .Field("_txtProgress", _txtProgress)
        .Field("_sliderProgress", _sliderProgress)
        .Field("_txtTimer", _txtTimer)
        .Field("_btnActivatePremium", _btnActivatePremium)
        .Field("_premiumCheck", _premiumCheck)
        .Field("_uiTopBar", _uiTopBar)
        .Field("_mainBgContainer", _mainBgContainer)
        .Field("_rewardBgContainer", _rewardBgContainer)
        .Field("_itemProgress", _itemProgress)
        .Field("_leaderboardTab", _leaderboardTab)
        .Field("_mLoopListViewLeaderboard", _mLoopListViewLeaderboard)
        .Field("_imgTopLeaderboardPrize", _imgTopLeaderboardPrize)
        .Field("_topLeaderboardRewards", _topLeaderboardRewards)
        .Field("_itemPlayerLeaderboardRankBottom", _itemPlayerLeaderboardRankBottom)
        .Field("_changeNameTab", _changeNameTab)
        .Field("_inputField", _inputField)
        .Field("_btnTabReward", _btnTabReward)
        .Field("_btnTabGuide", _btnTabGuide)
        .Field("_btnTabLeaderboard", _btnTabLeaderboard)
        .Field("_btnBuyPremium", _btnBuyPremium)
        .Field("_btnEditName", _btnEditName);
}

void UILiveOpsRewards::OnInit() {
    UIPopupOrl::OnInit();
    // The listeners capture a Handle instead of this, so a click that arrives after the popup is
    // destroyed resolves to null and does nothing. Buttons missing from the layout are skipped by
    // bind.
    Platform::Handle<UILiveOpsRewards> self(this);
    auto bind = [&](Platform::UI::Button* b, auto click) {
        if (b)
            b->onClick.AddListener([self, click] {
                if (auto* p = self.Get()) click(*p);
            });
    };
    bind(_btnTabReward.Get(), [](UILiveOpsRewards& p) { p.OnClickReward(); });
    bind(_btnTabGuide.Get(), [](UILiveOpsRewards& p) { p.OnClickGuide(); });
    // A click listener cannot wait for a coroutine, so the task is detached with Forget; the same
    // goes for the name button below.
    bind(_btnTabLeaderboard.Get(), [](UILiveOpsRewards& p) { p.OnClickLeaderBoard().Forget(); });
    bind(_btnBuyPremium.Get(), [](UILiveOpsRewards& p) { p.OnBuyPremiumClick(); });
    bind(_btnEditName.Get(), [](UILiveOpsRewards& p) { p.OnClickEditDisplayName().Forget(); });
}

// Negative input counts as zero and gives "00:00:00"; 3725 seconds gives "01:02:05". From one full
// day on, the text comes from the welcome popup's formatter, so both popups word long times alike
// and the seconds disappear.
std::string UILiveOpsRewards::TimerText(int64_t remainSeconds) {
    const auto [days, hours, minutes, seconds] =
        Orl::OrlUtil::HandleTime(std::max<int64_t>(0, remainSeconds));
    if (days > 0) return UILiveOpsWelcomePopup::DayHourMinuteText(remainSeconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
    return buf;
}

void UILiveOpsRewards::CountDownTime(int64_t remainSeconds) {
    if (auto* t = _txtTimer.Get()) t->SetText(TimerText(remainSeconds));
}

// _listening mirrors the subscription, so asking twice for the same state does nothing and
// CountDownTime is never added a second time by a repeated Init. The flag changes only together
// with the manager's signal.
void UILiveOpsRewards::Listen(bool on) {
    auto* manager = EventManager();
    if (!manager || on == _listening) return;
    if (on)
        manager->ON_LIVEOPS_TIME_CHANGE() += {this, &UILiveOpsRewards::CountDownTime};
    else
        manager->ON_LIVEOPS_TIME_CHANGE() -= {this, &UILiveOpsRewards::CountDownTime};
    _listening = on;
}

void UILiveOpsRewards::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    // A missing parameter, or one of another type, is replaced by a default Param. LiveOpsEnded is
    // then false, so the popup opens as for a running event.
    if (!_param) _param = std::make_shared<Param>();
    if (!EventManager()) return;
    if (_param->LiveOpsEnded)
        InitEndingRewards().Forget();
    else
        Init();
}

void UILiveOpsRewards::OnHiding() {
    UIPopupOrl::OnHiding();
    // The exchange empties the stored callback before it is called, so it runs at most once per
    // Param even if the callback itself leads to another hide.
    if (_param && _param->OnHiding) std::exchange(_param->OnHiding, nullptr)();
    Listen(false);
}

// SetUpUI comes first because it sets _itemCount and builds the reward list. The premium pack is
// looked up here in advance, and OnBuyPremiumClick repeats the lookup if it found nothing.
void UILiveOpsRewards::Init() {
    SetUpUI();
    SetupTopUI();
    SetUpLeaderboardUI();
    if (auto* o = _changeNameTab.Get()) o->SetActive(false);
    OnClickReward();
    _record = ConfigManager::ConfigShop.GetByPackType(Orl::Config::PackageType::LiveOpsPremium);
    // The current time is drawn at once, because the listener added next only draws when the
    // manager next reports a change.
    if (auto* manager = EventManager()) CountDownTime(manager->GetLiveOpsRemainingSeconds());
    Listen(true);
}

Platform::Async::Task<void> UILiveOpsRewards::InitEndingRewards() {
    SetUpUI();
    SetupTopUI();
    SetUpLeaderboardUI();
    if (auto* t = _txtTimer.Get()) t->SetText("00:00:00:00");
    if (auto* o = _changeNameTab.Get()) o->SetActive(false);
    // ShowTab is called directly because OnClickReward and OnClickGuide return early for an ended
    // event. The tab is therefore visible before its entries arrive, and stays open if the fetch
    // fails.
    ShowTab(Tab::Leaderboard);
    Platform::Handle<UILiveOpsRewards> self(this);
    auto* manager = EventManager();
    if (!manager) co_return;
    auto entries = co_await manager->GetFinalLeaderboard();
    // The popup may have been destroyed during the fetch, so everything after this point goes
    // through the resolved pointer and not through this.
    auto* me = self.Get();
    if (!me) co_return;
    if (!entries || entries->empty()) {
        ShowAlert("txtFailedToFetchLeaderboard");
        co_return;
    }
    me->_lstLeaderBoardEntries = std::move(*entries);
    me->SetUpLeaderboardList();
}

void UILiveOpsRewards::SetUpUI() {
    auto* manager = EventManager();
    if (!manager) return;
    auto* list = _mLoopListViewReward.Get();
    // InitListView runs only on the first showing, when the number of config records is also fixed
    // as _itemCount. Later showings keep the list and its callback and only redraw the rows.
    if (list && !_isInitReward) {
        _itemCount = static_cast<int>(ConfigManager::ConfigLiveOpsReward.Records().size());
        Platform::Handle<UILiveOpsRewards> self(this);
        list->templateForIndex = [](int) { return std::string("ItemPass"); };
        list->InitListView(_itemCount, [self](int index, Platform::GameObject* row) {
            if (auto* p = self.Get()) p->SetupRewardRow(index, row);
        });
        _isInitReward = true;
    } else {
        RefreshScrollReward();
    }
    SetUpUIReward();
    // Scrolls to two rows before the current level so that the last steps stay in view: level 5
    // scrolls to index 3, and level 1 would give -1, which is raised to 0.
    if (list) list->ScrollToIndex(std::max(manager->GetCurrentLevel() - 2, 0), 3);
    const auto& assets = manager->LiveOpsAssets();
    // Both backgrounds are replaced on every showing, so a different event's theme takes over from
    // the one placed before.
    UILiveOpsWelcomePopup::PlaceEventTemplate(_mainBgContainer.Get(), assets.LiveOpsRewardTheme);
    UILiveOpsWelcomePopup::PlaceEventTemplate(_rewardBgContainer.Get(), assets.LiveOpsRewardBg);
    if (auto* img = _itemProgress.Get(); img && !assets.LiveOpsPointSprite.empty())
        img->SetSpritePath(assets.LiveOpsPointSprite);
    const auto title = TextLocalizer::GetString(assets.LiveOpsTitleKey, LocalizationCategory::LiveOps);
    for (auto& t : _lstTxtTitle)
        if (auto* text = t.Get()) text->SetText(title);
    // Unlike the backgrounds, the guide is placed only while its container is empty. Without the
    // child count test each opening would stack another copy on top of the last.
    if (auto* guide = _guideContainer.Get();
        guide && guide->transform()->childCount() == 0 && !assets.LiveOpsGuide.empty())
        if (auto tpl = Platform::Template::Load(assets.LiveOpsGuide))
            if (auto* go = Platform::Object::Instantiate(*tpl, guide->transform()))
                if (auto* rt = go->GetComponent<Platform::UI::RectTransform>())
                    rt->SetAnchoredPosition({0, 0});
}

// Redraws the level, points and premium state without touching the rows. It relies on _itemCount,
// so it has to run after SetUpUI has counted the records.
void UILiveOpsRewards::SetUpUIReward() {
    auto* manager = EventManager();
    if (!manager) return;
    const auto& table = ConfigManager::ConfigLiveOpsReward;
    const int current = manager->GetCurrentLevel();
    // The next level stops at the last row: with 10 rows, level 4 gives 5 and level 9 stays at 9.
    // The outer max keeps the result at 0 when there are no rows.
    const int next = std::max(0, std::min(current + 1, _itemCount - 1));
    if (auto* t = _txtNextLevel.Get()) t->SetText(std::to_string(next));
    const auto* cur = table.GetByLevel(std::max(current, 0));
    const auto* nxt = table.GetByLevel(next);
    // Points are counted from the start of the current level. With 130 points in total, a
    // CumCleanPoint of 100 and a next CleanPoint of 50, the label reads "30/50" and the bar fills
    // to 0.6. Only the bar is clamped; the label shows the raw numbers. If either record is
    // missing, both keep what they showed before.
    if (cur && nxt) {
        const int progress = manager->CleanPoint() - cur->CumCleanPoint;
        const int need = nxt->CleanPoint;
        if (auto* t = _txtProgress.Get()) t->SetText(std::to_string(progress) + "/" + std::to_string(need));
        // A level needing no points (the first) shows a full bar, never a division by zero.
        const float fill =
            need > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(need), 0.f, 1.f) : 1.f;
        if (auto* img = _sliderProgress.Get()) img->SetFillAmount(fill);
    }
    // The buy button and the check mark are exact opposites, so one of them is on at a time.
    const bool owned = manager->PurchasedPremium();
    if (auto* o = _btnActivatePremium.Get()) o->SetActive(!owned);
    if (auto* o = _premiumCheck.Get()) o->SetActive(owned);
}

void UILiveOpsRewards::SetupTopUI() {
    // The top bar redraws from the game model's observers.
    if (auto* gm = Orl::OrlUtil::Level->CurrentGameManager(); gm && gm->Model) gm->Model->SetChanged();
}

// A skin of -1 means the event has none. With skin 7, place 1 gets a Skin item with id "7" in
// front, unless the list already begins with a skin, which would otherwise show twice. A place
// without a record gives an empty list, except for that added skin.
std::vector<Orl::OrlItem> UILiveOpsRewards::PrizesShownFor(int place, int leaderboardSkin) {
    std::vector<Orl::OrlItem> items;
    if (auto* record = ConfigManager::ConfigLeaderboardLiveOps.GetByRank(place)) items = record->ListPrizes();
    if (place == 1 && leaderboardSkin != -1 &&
        (items.empty() || items.front().Type != Orl::OrlItemType::Skin))
        items.insert(items.begin(),
                     Orl::OrlItem(Orl::OrlItemType::Skin, std::to_string(leaderboardSkin), leaderboardSkin));
    return items;
}

// The cells are the row's direct children, and their number is the limit: with 3 cells, 2 items
// hide the third cell, while a fourth item would not be shown.
void UILiveOpsRewards::FillItemRow(Platform::GameObject* row, const std::vector<Orl::OrlItem>& items) {
    if (!row) return;
    auto* t = row->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* cell = t->GetChild(i)->gameObject();
        const bool used = i < static_cast<int>(items.size());
        cell->SetActive(used);
        if (!used) continue;
        const auto& item = items[static_cast<size_t>(i)];
        // A skin is drawn by its id and gets an empty text, since its count is no amount to show;
        // other items pass their count to both the icon and the text.
        if (auto* icon = cell->GetComponentInChildren<Game::UI::UIIcon>(true))
            icon->Setup(item.Type == Orl::OrlItemType::Skin ? item.Id : std::to_string(item.Count), item.Type,
                        true, false);
        if (auto* text = cell->GetComponentInChildren<Platform::UI::Text>(true))
            text->SetText(item.Type == Orl::OrlItemType::Skin ? std::string() : std::to_string(item.Count));
    }
}

void UILiveOpsRewards::SetUpLeaderboardUI() {
    auto* manager = EventManager();
    const auto* event = manager ? manager->CurLiveOpsRecord() : nullptr;
    // Without a manager or a current event record the skin is -1, so the prizes come from the
    // table alone.
    const int skin = event ? event->LeaderboardSkin : -1;
    for (size_t i = 0; i < _topLeaderboardRewards.size(); ++i) {
        const int place = static_cast<int>(i) + 1;
        // The images and the item rows are separate lists that may differ in length, so the image
        // index is checked on its own. Index 0 is place 1.
        if (i < _imgTopLeaderboardPrize.size())
            if (auto* img = _imgTopLeaderboardPrize[i].Get())
                img->SetSpritePath("Sprites/IconLiveOps/Icon_Leaderboard_Prize_" + std::to_string(place));
        FillItemRow(_topLeaderboardRewards[i].Get(), PrizesShownFor(place, skin));
    }
}

// Switches the three tab panels together, so exactly one is meant to be on, and remembers it for
// ShownTab. The name panel is not a tab and is switched separately.
void UILiveOpsRewards::ShowTab(Tab tab) {
    _shownTab = tab;
    if (auto* o = _rewardTab.Get()) o->SetActive(tab == Tab::Reward);
    if (auto* o = _guideTab.Get()) o->SetActive(tab == Tab::Guide);
    if (auto* o = _leaderboardTab.Get()) o->SetActive(tab == Tab::Leaderboard);
}

void UILiveOpsRewards::OnClickReward() {
    // An ended event shows only its final leaderboard, so the reward and guide buttons do nothing
    // then.
    if (IsEnded()) return;
    ShowTab(Tab::Reward);
}

void UILiveOpsRewards::OnClickGuide() {
    if (IsEnded()) return;
    ShowTab(Tab::Guide);
}

// Goes straight to the board if the game model says the name was already changed. Otherwise it
// opens the name panel with the current name filled in, and the board follows only once
// OnClickEditDisplayName succeeds.
Platform::Async::Task<void> UILiveOpsRewards::OnClickLeaderBoard() {
    auto* gm = Orl::OrlUtil::Level->CurrentGameManager();
    auto* manager = EventManager();
    if (!manager) co_return;
    if (gm && gm->Model && gm->Model->LoadLiveOpsHasChangedName()) {
        co_await DisplayLeaderBoard();
        co_return;
    }
    Platform::Handle<UILiveOpsRewards> self(this);
    const auto name = co_await manager->GetUserTitleDisplayName(false);
    auto* me = self.Get();
    if (!me) co_return;
    if (auto* input = me->_inputField.Get()) input->SetText(name);
    if (auto* o = me->_changeNameTab.Get()) o->SetActive(true);
}

Platform::Async::Task<void> UILiveOpsRewards::OnClickEditDisplayName() {
    auto* manager = EventManager();
    auto* input = _inputField.Get();
    if (!manager || !input) co_return;
    Platform::Handle<UILiveOpsRewards> self(this);
    // The name panel closes whether or not the name was accepted, but only an accepted name leads
    // on to the leaderboard.
    const bool ok = co_await manager->SetUserTitleDisplayName(input->text(), true);
    auto* me = self.Get();
    if (!me) co_return;
    if (auto* o = me->_changeNameTab.Get()) o->SetActive(false);
    if (ok) co_await me->DisplayLeaderBoard();
}

Platform::Async::Task<void> UILiveOpsRewards::DisplayLeaderBoard() {
    auto* manager = EventManager();
    if (!manager) co_return;
    Platform::Handle<UILiveOpsRewards> self(this);
    auto entries = co_await manager->GetCurrentLeaderboard();
    auto* me = self.Get();
    if (!me) co_return;
    // An empty board is treated like a failed fetch: an alert appears, and the open tab and the
    // earlier entries stay as they were.
    if (!entries || entries->empty()) {
        ShowAlert("txtFailedToFetchLeaderboard");
        co_return;
    }
    me->ShowLeaderboard(std::move(*entries));
}

void UILiveOpsRewards::ShowLeaderboard(std::vector<Platform::Backend::LeaderboardEntry> entries) {
    // The entries must be stored before the list is set up, because both the row count and the row
    // callback read this vector.
    _lstLeaderBoardEntries = std::move(entries);
    SetUpLeaderboardList();
    ShowTab(Tab::Leaderboard);
}

void UILiveOpsRewards::SetUpLeaderboardList() {
    auto* list = _mLoopListViewLeaderboard.Get();
    // The pinned copy starts hidden each time, so one left over from an earlier board does not
    // stay visible.
    if (auto* pinned = _itemPlayerLeaderboardRankBottom.Get()) pinned->gameObject()->SetActive(false);
    if (!list) return;
    FillPinnedRow();
    const int count = static_cast<int>(_lstLeaderBoardEntries.size());
    if (!_isInitLeaderboard) {
        Platform::Handle<UILiveOpsRewards> self(this);
        list->templateForIndex = [](int) { return std::string("ItemLiveopsTemplate"); };
        list->InitListView(count, [self](int index, Platform::GameObject* row) {
            if (auto* p = self.Get()) p->SetupLeaderboardRow(index, row);
        });
        _isInitLeaderboard = true;
    } else {
        // The row count has to follow the new entries before Refresh redraws the rows, or the list
        // would still work with the previous board's length.
        list->SetItemCount(count, false);
        list->Refresh();
    }
}

void UILiveOpsRewards::FillPinnedRow() {
    // The list builds its rows only as they scroll into view, so the pinned copy is filled from the
    // board at once: shown before the player's own row was built, it stood empty. A board without
    // the player never shows it (no row position is below a place that far up).
    posYCurrentRank = std::numeric_limits<float>::max();
    auto* pinned = _itemPlayerLeaderboardRankBottom.Get();
    auto* backend = Brisko::PlayFabAPI::APIManager::Backend();
    if (!pinned || !backend) return;
    for (size_t i = 0; i < _lstLeaderBoardEntries.size(); ++i) {
        const auto& entry = _lstLeaderBoardEntries[i];
        // The player is found by id, since display names may be empty or shared. The first match
        // ends the search, and its index gives the place: index 4 is place 5.
        if (entry.PlayFabId != backend->CurrentPlayerId()) continue;
        posYCurrentRank = 0;
        pinned->SetPopup(this);
        pinned->SetItemData(static_cast<int>(i) + 1, entry.StatValue,
                            entry.DisplayName.value_or(std::string()), true, true);
        return;
    }
}

// The list calls this whenever it builds or reuses a row, so all content is set anew from the
// entry. An index outside the current entries is ignored. When the row is the player's own, the
// pinned copy gets the same place, value and name, so the two agree.
void UILiveOpsRewards::SetupLeaderboardRow(int index, Platform::GameObject* row) {
    if (!row || index < 0 || index >= static_cast<int>(_lstLeaderBoardEntries.size())) return;
    auto* item = row->GetComponentInChildren<LiveOpsLeaderboardItem>(true);
    if (!item) return;
    const auto& entry = _lstLeaderBoardEntries[static_cast<size_t>(index)];
    auto* backend = Brisko::PlayFabAPI::APIManager::Backend();
    const bool self = backend && entry.PlayFabId == backend->CurrentPlayerId();
    const std::string name = entry.DisplayName.value_or(std::string());
    item->SetPopup(this);
    if (self)
        if (auto* pinned = _itemPlayerLeaderboardRankBottom.Get()) {
            pinned->SetPopup(this);
            pinned->SetItemData(index + 1, entry.StatValue, name, true, true);
        }
    item->SetItemData(index + 1, entry.StatValue, name, self, false);
}

void UILiveOpsRewards::SetupRewardRow(int index, Platform::GameObject* row) {
    if (!row || index < 0 || index >= _itemCount) return;
    auto* item = row->GetComponentInChildren<LiveOpsRewardItem>(true);
    if (!item) return;
    item->SetPopup(this);
    item->SetItemData(index);
    // Remembered for the unlock animation in OnPremiumPurchased. Building the same index again
    // replaces its entry, and the Handle lets a destroyed row resolve to null.
    _dctRewardItems[index] = Platform::Handle<LiveOpsRewardItem>(item);
}

void UILiveOpsRewards::RefreshScrollReward() {
    if (auto* list = _mLoopListViewReward.Get()) list->Refresh();
    SetUpUIReward();
}

void UILiveOpsRewards::OnBuyPremiumClick() {
    auto* manager = EventManager();
    if (manager && manager->PurchasedPremium()) {
        ShowAlert("txtAlreadyPurchased");
        return;
    }
    // The ended-event path does not look up the pack, and Init may have found none, so the record
    // is fetched here when it is still missing.
    if (!_record) _record = ConfigManager::ConfigShop.GetByPackType(Orl::Config::PackageType::LiveOpsPremium);
    auto* iap = Game::Shop::IAPManager::Instance();
    if (!iap || !_record) {
        Game::Log::Error("[UILiveOpsRewards] no store or no premium pack: nothing is bought");
        return;
    }
    // The shop's purchase road: the store's sheet, then the server's grant, which calls back here.
    iap->Purchase(_record->ProductId);
}

void UILiveOpsRewards::OnPremiumPurchased() {
    Platform::Handle<UILiveOpsRewards> self(this);
    // The lambda captures nothing and takes the Handle as a parameter, because a coroutine copies
    // its parameters into its own frame. A capture would live in the temporary lambda object,
    // which is gone once this statement ends, while the coroutine is still waiting.
    [](Platform::Handle<UILiveOpsRewards> self) -> Platform::Async::Task<void> {
        co_await Platform::Async::WaitForSecondsRealtime(0.3f);
        auto* me = self.Get();
        auto* manager = EventManager();
        // Ownership is asked again after the pause, so nothing is unlocked on screen unless the
        // manager already counts the premium as purchased.
        if (!me || !manager || !manager->PurchasedPremium()) co_return;
        manager->OnClaimRewardNotice();
        if (auto* o = me->_btnActivatePremium.Get()) o->SetActive(false);
        if (auto* o = me->_premiumCheck.Get()) o->SetActive(true);
        for (auto& [level, row] : me->_dctRewardItems)
            if (auto* r = row.Get()) r->UnlockPremiumAnim(0.3f);
        // Waits the same 0.3 seconds that was passed to the row animations before redrawing them.
        // The popup can close during this wait too, so the Handle is resolved again and me is not
        // reused.
        co_await Platform::Async::WaitForSecondsRealtime(0.3f);
        if (auto* again = self.Get()) again->RefreshScrollReward();
    }(self)
                                                       .Forget();
}

std::vector<LiveOpsRewardItem*> UILiveOpsRewards::ShownRewardRows() const {
    return ShownRows<LiveOpsRewardItem>(_mLoopListViewReward.Get());
}

std::vector<LiveOpsLeaderboardItem*> UILiveOpsRewards::ShownLeaderboardRows() const {
    return ShownRows<LiveOpsLeaderboardItem>(_mLoopListViewLeaderboard.Get());
}

}  // namespace Game::LiveOps
