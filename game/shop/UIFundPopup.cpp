/*
 * Builds the fund's reward list, scrolls it to the player's level and keeps rows and tickets
 * current as levels and purchases change. Showing makes the list first, then fills the top bar,
 * tickets and title, subscribes to events and starts the tutorial step. List index 0 is the skin
 * row, 1 the no-ads row, and ladder rows start at 2, so ladder index and list index differ by two
 * throughout. The event subscriptions hold a plain pointer to the popup and have to be dropped in
 * OnDestroy.
 */
#include "game/shop/UIFundPopup.h"

#include "game/core/level/GameManager.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/GamePlayHudView.h"
#include "game/hud/NoticeManager.h"
#include "game/level/places/LevelView.h"
#include "game/progression/PrestigeManager.h"
#include "game/shop/MoorvaleFundController.h"
#include "game/shop/UIFundGroupItem.h"
#include "game/shop/UIFundItem.h"
#include "game/shop/UIFundTicket.h"
#include "game/states/GamePlayState.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"

namespace Game::Shop {

REGISTER_COMPONENT(UIFundPopup);

namespace {

// Can return null when no level is running, so callers test the result.
Game::GameManager* CurrentGameManager() {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

// Null while no fund controller exists; each use below tests for that.
MoorvaleFundController* Fund() {
    return MoorvaleFundController::IsInstanceValid() ? MoorvaleFundController::Instance() : nullptr;
}

int MaxPrestigeLevel() {
    using Game::Progression::PrestigeManager;
    auto* prestige = PrestigeManager::IsInstanceValid() ? PrestigeManager::Instance() : nullptr;
    if (prestige) return prestige->GetMaxPrestigeLevel(MoorvaleFundController::GetHotel());
    // Without prestige levels the ladder's own length.
    return static_cast<int>(MoorvaleFundController::GetConfigByType(FundPackType::Copper, 0).size());
}

}  // namespace

void UIFundPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_topBarController", _topBarController)
        .Field("_txtTitle", _txtTitle)
        .Field("_copperTicket", _copperTicket)
        .Field("_silverTicket", _silverTicket)
        .Field("_goldTicket", _goldTicket)
        .Field("_listView", _listView)
        .Field("_objTutBlocker", _objTutBlocker)
        .Field("_tutStages", _tutStages);
}

void UIFundPopup::OnInit() {
    UIPopupOrl::OnInit();
    // The claim stage's marker claims the first row's copper reward.
    Platform::Handle<UIFundPopup> self(this);
    for (const auto& stage : _tutStages) {
        auto* marker = stage.placeHolder.Get();
        auto* button = marker ? marker->GetComponent<Platform::UI::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener([self] {
            auto* popup = self.Get();
            if (!popup) return;
            if (auto* row = popup->GroupItem(2))
                if (auto* cell = row->CopperItem()) cell->OnClaimReward();
            if (auto* blocker = popup->_objTutBlocker.Get()) blocker->SetActive(false);
            HideTutStages(popup->_tutStages, nullptr);
        });
    }
    // A new language needs the title text again, and Setup can be repeated because Subscribe
    // guards against double subscriptions. A popup that has not been shown with a parameter is
    // skipped, since its next showing reads the text anyway.
    _languageListener = Platform::Localization::AddLanguageChangedListener([self] {
        if (auto* popup = self.Get(); popup && popup->_param) popup->Setup();
    });
}

void UIFundPopup::OnDestroy() {
    // An id of 0 means that OnInit did not register a listener.
    if (_languageListener != 0) Platform::Localization::RemoveLanguageChangedListener(_languageListener);
    // The level and fund events keep a raw this, unlike the handle-based listeners, and would call
    // into a destroyed popup if they stayed subscribed.
    Unsubscribe();
    UIPopupOrl::OnDestroy();
}

void UIFundPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    // The list comes before the parameter check, so a popup shown without a parameter still has
    // its rows, but gets no top bar, ticket setup, subscriptions or tutorial.
    InitListView();
    SnapToCurrentLevel();
    if (!_param) {
        Game::Log::Error("[UIFundPopup] param is null");
        return;
    }
    SetupTopUI();
    Setup();
    TutorialSetup();
}

void UIFundPopup::OnHiding() {
    // Moving the callback out first makes it run at most once per parameter, even if it leads to
    // another hide.
    if (_param && _param->OnCloseCallBack) std::exchange(_param->OnCloseCallBack, nullptr)();
    UIPopupOrl::OnHiding();
    // This stops the tickets' discount countdowns; Setup starts them again at the next showing if
    // a sale is on.
    for (auto* ticket : {_silverTicket.Get(), _goldTicket.Get()})
        if (ticket) ticket->OnHide();
    // The bar follows the model only while the popup shows.
    if (auto* bar = _topBarController.Get()) bar->SetModel(nullptr);
}

void UIFundPopup::InitListView() {
    // The two special rows come on top of the ladder: 30 prestige levels give 32 items, with
    // ladder rows at 2 to 31. The count is set before the list asks for rows, because
    // SetupListItem refuses an index outside it.
    _itemCount = MaxPrestigeLevel() + 2;
    auto* list = _listView.Get();
    if (!list) return;
    // The first showing builds the list and registers the row callback; later showings keep both
    // and only adjust the count and refresh the rows.
    if (!_isInited) {
        list->templateForIndex = [](int index) { return std::string(index < 2 ? "ItemSpecial" : "Item"); };
        Platform::Handle<UIFundPopup> self(this);
        list->InitListView(_itemCount, [self](int index, Platform::GameObject* row) {
            if (auto* popup = self.Get()) popup->SetupListItem(index, row);
        });
        _isInited = true;
        return;
    }
    if (list->itemCount() != _itemCount) list->SetItemCount(_itemCount, true);
    list->Refresh();
}

// Fills one row for its list index. Index 2 becomes ladder index 0 and index 6 becomes ladder
// index 4, which is level 5 on the marker.
void UIFundPopup::SetupListItem(int index, Platform::GameObject* row) {
    if (index < 0 || index >= _itemCount || !row) return;
    auto* group = row->GetComponentInChildren<UIFundGroupItem>(true);
    if (!group) return;
    if (index == 0)
        group->SetupSkin();
    else if (index == 1)
        group->SetupNoAds();
    else
        group->Setup(index - 2);
    // Setting up an index again replaces its entry, and entries are not removed in between, so the
    // loops over this map test each handle before using it.
    _fundGroupItemDict[index] = Platform::Handle<UIFundGroupItem>(group);
}

// Asks the list and not the map, because the map may still hold a row that was set up earlier and
// is no longer shown at that index.
UIFundGroupItem* UIFundPopup::GroupItem(int index) const {
    auto* list = _listView.Get();
    auto* row = list ? list->GetShownItem(index) : nullptr;
    return row ? row->GetComponentInChildren<UIFundGroupItem>(true) : nullptr;
}

void UIFundPopup::SnapTo(int index) {
    if (auto* list = _listView.Get()) list->ScrollToIndex(index, 0);
}

void UIFundPopup::SnapToCurrentLevel() {
    int level = UIFundItem::PrestigeLevel();
    // Before the first prestige level the first ladder row goes to the top, with the skin and
    // no-ads rows scrolled above it.
    if (level <= 0) return SnapTo(2);
    const int built = static_cast<int>(_fundGroupItemDict.size());
    if (built > 0 && level >= built) level = built - 1;
    // The top row lies a little above the current level: level 5, if left as it is by the limit
    // above, scrolls to index 4, the row of level 3, and the row of level 5 is two below it. Level
    // 1 gives index 0.
    SnapTo(std::max(level - 1, 0));
}

void UIFundPopup::SetupTopUI() {
    auto* bar = _topBarController.Get();
    auto* gm = CurrentGameManager();
    if (!bar || !gm || !gm->Model) return;
    if (auto* level = Game::States::GamePlayState::levelView.Get()) {
        // The limits go in before the model, so the bar already has them when SetModel runs.
        bar->MaxLevels = level->MaxLevels();
        bar->MaxProgress = level->MaxProgress(gm->Model->LoadLvl());
    }
    bar->SetModel(gm->Model);
    gm->Model->SetChanged();
}

// Runs at each showing and at each language change, so each step has to bear repeating. The title
// key is built from the hotel number: hotel 2 reads "txtFund2Title".
void UIFundPopup::Setup() {
    for (auto* ticket : {_silverTicket.Get(), _goldTicket.Get()})
        if (ticket) ticket->SetUp();
    if (auto* t = _txtTitle.Get())
        t->SetText(Dask::Localization::TextLocalizer::GetString(
            "txtFund" + std::to_string(MoorvaleFundController::GetHotel()) + "Title",
            Dask::Localization::LocalizationCategory::Fund));
    Subscribe();
    if (auto* blocker = _objTutBlocker.Get()) blocker->SetActive(false);
}

void UIFundPopup::Subscribe() {
    auto* gm = CurrentGameManager();
    // One subscription per level: a level that went took its events with it.
    if (gm != _listeningTo) {
        _listeningTo = gm;
        if (gm) gm->LEVEL_CHANGED() += {this, &UIFundPopup::OnLevelChanged};
    }
    // If the controller does not exist yet, the flag stays false and the next Setup tries again.
    if (!_listeningToFund)
        if (auto* fund = Fund()) {
            fund->OnPackPurchased() += {this, &UIFundPopup::OnPackPurchased};
            _listeningToFund = true;
        }
}

void UIFundPopup::Unsubscribe() {
    // The stored pointer is compared before it is used. If another level is current, the old game
    // manager may already be destroyed, and reaching for its event would touch freed memory.
    if (_listeningTo && _listeningTo == CurrentGameManager())
        _listeningTo->LEVEL_CHANGED() -= {this, &UIFundPopup::OnLevelChanged};
    _listeningTo = nullptr;
    if (_listeningToFund)
        if (auto* fund = Fund()) fund->OnPackPurchased() -= {this, &UIFundPopup::OnPackPurchased};
    _listeningToFund = false;
}

// The event's own argument is ignored; the rows get the prestige level that UIFundItem reports,
// the same value the list scrolls by.
void UIFundPopup::OnLevelChanged(int) {
    const int prestige = UIFundItem::PrestigeLevel();
    for (auto& [index, group] : _fundGroupItemDict)
        if (auto* g = group.Get()) g->OnLevelChanged(prestige);
    if (Game::UI::NoticeManager::IsInstanceValid())
        Game::UI::NoticeManager::Instance()->TriggerEvent(Game::UI::Notice::FundRewardChange, 1);
}

// A granted pack changes both tickets and rows: SetUp turns an owned ticket's buy button into a
// check mark and ends its countdown, and the rows then update themselves. The notice goes out
// last, after the popup's own state is current.
void UIFundPopup::OnPackPurchased() {
    for (auto* ticket : {_silverTicket.Get(), _goldTicket.Get()})
        if (ticket) ticket->SetUp();
    for (auto& [index, group] : _fundGroupItemDict)
        if (auto* g = group.Get()) g->OnPackPurchased();
    if (Game::UI::NoticeManager::IsInstanceValid())
        Game::UI::NoticeManager::Instance()->TriggerEvent(Game::UI::Notice::FundRewardChange, 1);
}

// Points the first tutorial stage at the copper claim button of the first ladder row. It needs
// that row to be shown, so it has to run after the list is built and scrolled; otherwise it leaves
// without doing anything.
void UIFundPopup::TutorialSetup() {
    auto* row = GroupItem(2);
    if (!row) return;
    auto* cell = row->CopperItem();
    auto* claim = cell ? cell->ClaimButton() : nullptr;
    if (!_tutStages.empty() && claim) _tutStages.front().tapPosition = claim->transform()->position();
    HideTutStages(_tutStages, _objTutBlocker.Get());
    const auto stage = _param ? _param->TutStage : PopupTutName::None;
    if (stage == PopupTutName::None) return;
    // Handle and stage are passed as parameters because those are copied into the coroutine's
    // frame. Captures would live in the temporary lambda, which is gone by the time the wait ends.
    [](Platform::Handle<UIFundPopup> self, PopupTutName stage) -> Platform::Async::Task<void> {
        co_await Platform::Async::Delay(500);
        // The popup may have been destroyed or hidden during the wait, so it is looked up again
        // and its visibility tested before a stage appears.
        auto* popup = self.Get();
        if (popup && popup->VisibilityState() != Dask::UI::VisibilityState::Hidden)
            ShowTutStage(popup->_tutStages, popup->_objTutBlocker.Get(), stage);
    }(Platform::Handle<UIFundPopup>(this), stage)
                                                                      .Forget();
}

}  // namespace Game::Shop
