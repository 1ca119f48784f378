/*
 * Keeps the pass popup's rows, header, claims and countdown in step with what the game model
 * stores. Each showing runs Init, which copies the stored points and claims into members, builds
 * the row list once or refreshes it, and derives the header, scroll position and time left.
 * CurrentLevelFor supplies the level that the header, the gem skip and the scrolling work from.
 * Recording a claim writes the whole list back to the model and recomputes the notice. A premium
 * purchase only starts here; OnPremiumPassPurchased updates the popup once the model holds it.
 */
#include "game/liveops/UIPassPopup.h"

#include <algorithm>
#include <sstream>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/NoticeManager.h"
#include "game/liveops/MoorvalePassItem.h"
#include "game/shop/IAPManager.h"
#include "game/states/GamePlayState.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(UIPassPopup);

using Orl::Config::ConfigManager;

namespace {
// Empty parts are skipped and parts that std::stoi rejects are dropped, so "3_5__x_8" gives 3, 5
// and 8.
std::vector<int> ParseLevels(const std::string& joined) {
    std::vector<int> out;
    std::stringstream ss(joined);
    for (std::string part; std::getline(ss, part, '_');) {
        if (part.empty()) continue;
        try {
            out.push_back(std::stoi(part));
        } catch (...) {
            // A damaged entry claims nothing.
        }
    }
    return out;
}
// The inverse of ParseLevels: 3, 5 and 8 become "3_5_8".
std::string Join(const std::vector<int>& levels) {
    std::string out;
    for (int l : levels) out += (out.empty() ? "" : "_") + std::to_string(l);
    return out;
}
std::string Two(int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}
}  // namespace

void UIPassPopup::VisitFields(Platform::FieldVisitor& v) {
    UIPopupOrl::VisitFields(v);
    v.Field("_mLoopListView", _mLoopListView)
        .Field("_txtNextLevel", _txtNextLevel)
        .Field("_txtProgress", _txtProgress)
        .Field("_txtTimer", _txtTimer)
        .Field("_sliderProgress", _sliderProgress)
        .Field("_btnActivatePremium", _btnActivatePremium)
        .Field("_premiumCheck", _premiumCheck)
        .Field("_btnBuyPremium", _btnBuyPremium)
        .Field("_btnGuide", _btnGuide)
        .Field("_tutBlockScreen", _tutBlockScreen)
        .Field("_tutorialStages", _tutorialStages);
}

// Null once the manager is gone. The raw pointer keeps nothing alive, so methods fetch it anew and
// test it instead of storing it.
Game::GameManager* UIPassPopup::Manager() {
    return Game::States::GamePlayState::gameManager.lock().get();
}

void UIPassPopup::OnInit() {
    UIPopupOrl::OnInit();
    // The listeners capture a handle rather than this and test it on each click, so a click after
    // the popup is gone does nothing.
    Platform::Handle<UIPassPopup> self(this);
    if (auto* b = _btnBuyPremium.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnBuyPremiumClick();
        });
    if (auto* b = _btnGuide.Get())
        b->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnClickPassGuide();
        });
}

const Orl::Config::ConfigPassRecord* UIPassPopup::Record(int level) {
    const auto& pass = ConfigManager::ConfigPass;
    const int n = static_cast<int>(pass.Records().size());
    if (n == 0 || level < 1) return nullptr;
    return pass.GetByLevel(std::min(level, n));
}

// Finds the level whose CumReq the points have reached while the next level's is still ahead. With
// CumReq 10, 30 and 50 for levels 1 to 3, 37 points give 2, 50 give 3 and 4 give -1. The last
// level has no successor to compare with, so it is tested after the loop.
int UIPassPopup::CurrentLevelFor(const Orl::Config::ConfigPass& pass, int points) {
    const int n = static_cast<int>(pass.Records().size());
    for (int level = 1; level < n; ++level) {
        const auto* here = pass.GetByLevel(level);
        const auto* next = pass.GetByLevel(level + 1);
        if (here && next && points >= here->CumReq && points < next->CumReq) return level;
    }
    const auto* last = n > 0 ? pass.GetByLevel(n) : nullptr;
    return last && points >= last->CumReq ? n : -1;
}

int UIPassPopup::GetPassCurrentLevel() const {
    return CurrentLevelFor(ConfigManager::ConfigPass, _currentProgress);
}

bool UIPassPopup::IsRewardFreeClaimed(int level) const {
    return std::find(_lstRewardsClaimedFree.begin(), _lstRewardsClaimedFree.end(), level) !=
           _lstRewardsClaimedFree.end();
}

bool UIPassPopup::IsRewardPremiumClaimed(int level) const {
    return std::find(_lstRewardsClaimedPremium.begin(), _lstRewardsClaimedPremium.end(), level) !=
           _lstRewardsClaimedPremium.end();
}

// Read from the model on each call, so a purchase recorded there counts at once. Without a model
// the answer is no.
bool UIPassPopup::IsRewardPremiumPurchased() const {
    auto* gm = Manager();
    return gm && gm->Model && gm->Model->LoadPassPremiumPurchased();
}

// With no model nothing is stored, and the claim lives only in the popup's list until Init reloads
// it.
void UIPassPopup::SaveList(const std::vector<int>& list, bool premium) {
    auto* gm = Manager();
    if (!gm || !gm->Model) return;
    if (premium)
        gm->Model->SavePassListRewardClaimedPremium(Join(list));
    else
        gm->Model->SavePassListRewardClaimedFree(Join(list));
}

void UIPassPopup::SaveRewardsClaimedFree(int level) {
    if (!IsRewardFreeClaimed(level)) _lstRewardsClaimedFree.push_back(level);
    SaveList(_lstRewardsClaimedFree, false);
    OnClaimRewardNotice();
}

void UIPassPopup::SaveRewardsClaimedPremium(int level) {
    if (!IsRewardPremiumClaimed(level)) _lstRewardsClaimedPremium.push_back(level);
    SaveList(_lstRewardsClaimedPremium, true);
    OnClaimRewardNotice();
}

// Recomputes the notice from scratch over the levels reached, so it has to run after the points, a
// claim or the premium flag change.
void UIPassPopup::OnClaimRewardNotice() {
    auto* notices =
        Game::UI::NoticeManager::IsInstanceValid() ? Game::UI::NoticeManager::Instance() : nullptr;
    if (!notices) return;
    // The 0 goes out before any 1, so when no reward waits, 0 is the last value sent.
    notices->TriggerEvent(Game::UI::Notice::PassLevelUp, 0);
    const auto& pass = ConfigManager::ConfigPass;
    const int n = static_cast<int>(pass.Records().size());
    const bool premium = IsRewardPremiumPurchased();
    auto waits = [&](int level) {
        return !IsRewardFreeClaimed(level) || (premium && !IsRewardPremiumClaimed(level));
    };
    // CumReq is taken to grow with the level, so the first level not reached ends the walk. With
    // CumReq 10, 30 and 50 and 37 points, levels 1 and 2 are examined and the comparison with
    // level 3 returns.
    for (int level = 1; level < n; ++level) {
        const auto* here = pass.GetByLevel(level);
        const auto* next = pass.GetByLevel(level + 1);
        if (!here || !next || _currentProgress < here->CumReq) return;
        if (waits(level)) notices->TriggerEvent(Game::UI::Notice::PassLevelUp, 1);
        if (_currentProgress < next->CumReq) return;
    }
    const auto* last = n > 0 ? pass.GetByLevel(n) : nullptr;
    if (last && _currentProgress >= last->CumReq && waits(n))
        notices->TriggerEvent(Game::UI::Notice::PassLevelUp, 1);
}

// Raises the points to the next level's CumReq for gems. The last level has nothing to skip to,
// and the gem check comes before any change, so a refusal leaves points and gems as they were.
void UIPassPopup::UnlockNextPassLevel() {
    const int level = GetPassCurrentLevel();
    if (level >= _itemCount) return;
    auto* gm = Manager();
    if (!gm || !gm->Model) return;
    const Orl::OrlItem cost(Orl::OrlItemType::Gem, kSkipGemCost);
    if (!gm->IsEnoughResource(cost)) {
        Dask::UI::UIManager::ShowAlertMessage(
            Dask::Localization::TextLocalizer::GetString("txtNotEnoughCurrency"), Dask::UI::AlertType::Error);
        return;
    }
    // Below level 1 the current level is -1; lifting it to 0 makes level 1 the target.
    const auto* next = Record(std::max(level, 0) + 1);
    if (!next) return;
    // Points above the current level are absorbed: the skip lands exactly on the next level.
    _currentProgress = next->CumReq;
    gm->Model->SavePassProgress(_currentProgress);
    OnClaimRewardNotice();
    gm->SubtractAResource(cost, Orl::ResourceSink::UpgradeLevelPass, Orl::ResourceCategory::Continuity);
    // Rows count from 0 and levels from 1, so level 5 is row 4 and level - 2 picks row 3, one
    // before the current level.
    if (auto* list = _mLoopListView.Get()) list->ScrollToIndex(std::max(GetPassCurrentLevel() - 2, 0), 3);
    SetUpUI();
    RefreshScroll();
}

// Changes no flag or button itself: the premium look waits for OnPremiumPassPurchased.
void UIPassPopup::OnBuyPremiumClick() {
    if (IsRewardPremiumPurchased()) {
        Dask::UI::UIManager::ShowAlertMessage(
            Dask::Localization::TextLocalizer::GetString("txtAlreadyPurchased"), Dask::UI::AlertType::Error);
        return;
    }
    // The shop's purchase road: the store's sheet, then the server's grant, which unlocks the
    // premium rows of an open pass.
    const auto* record = ConfigManager::ConfigShop.GetByPackType(Orl::Config::PackageType::Pass);
    auto* iap = Game::Shop::IAPManager::Instance();
    if (!iap || !record) {
        Game::Log::Error("[UIPassPopup] no store or no premium pass pack: nothing is bought");
        return;
    }
    iap->Purchase(record->ProductId);
}

// Expects the model to hold the purchase already and does nothing otherwise.
void UIPassPopup::OnPremiumPassPurchased() {
    if (!IsRewardPremiumPurchased()) return;
    OnClaimRewardNotice();
    if (auto* o = _btnActivatePremium.Get()) o->SetActive(false);
    if (auto* o = _premiumCheck.Get()) o->SetActive(true);
    // The map holds only rows that were set up, keyed by level; a handle whose row is gone is
    // passed over.
    for (auto& [level, row] : _dctAllScrollItem)
        if (auto* r = row.Get()) r->UnlockPremiumAnim(0.3f);
    RefreshScroll();
}

void UIPassPopup::OnClickPassGuide() {
    Dask::UI::UIManager::ShowPopup("PassGuide");
}

void UIPassPopup::RefreshScroll() {
    if (auto* list = _mLoopListView.Get()) list->Refresh();
}

// The season ends as day initDay + durationDays begins. From day 100 for 7 days that is 107 *
// 86400 = 9244800, so at 9244000 there are 800 seconds left.
int64_t UIPassPopup::RemainSeconds(int64_t initDay, int64_t durationDays, int64_t nowSeconds) {
    return std::max<int64_t>(0, (initDay + durationDays) * 86400 - nowSeconds);
}

// 800 seconds give "00:13:20". Negative input counts as 0.
std::string UIPassPopup::CountdownText(int64_t seconds) {
    const auto [days, hours, minutes, secs] = Orl::OrlUtil::HandleTime(std::max<int64_t>(0, seconds));
    if (days <= 0) return Two(hours) + ":" + Two(minutes) + ":" + Two(secs);
    return Orl::OrlUtil::FormatTime(seconds);
}

float UIPassPopup::SliderValue() const {
    auto* img = _sliderProgress.Get();
    return img ? img->fillAmount() : 0.f;
}

void UIPassPopup::OnShowing() {
    UIPopupOrl::OnShowing();
    Init();
    // A missing parameter or one of another type leaves _param null, which means no tutorial stage
    // and no callback on hiding. It is set before ShowTutorial, which reads the stage from it.
    _param = std::dynamic_pointer_cast<Param>(Parameter());
    ShowTutorial();
}

void UIPassPopup::OnHiding() {
    UIPopupOrl::OnHiding();
    _countdownRunning = false;
    if (_param && _param->OnHiding) _param->OnHiding();
}

// Points and claims are loaded first because the header and scroll position depend on them.
// Without a model it returns early and the countdown isn't started.
void UIPassPopup::Init() {
    auto* gm = Manager();
    if (!gm || !gm->Model) return;
    _currentProgress = gm->Model->LoadPassProgress();
    _lstRewardsClaimedFree = ParseLevels(gm->Model->LoadPassListRewardClaimedFree());
    _lstRewardsClaimedPremium = ParseLevels(gm->Model->LoadPassListRewardClaimedPremium());
    auto* list = _mLoopListView.Get();
    if (!_isInit && list) {
        // Set before InitListView, because SetupRow turns away any index at or above _itemCount.
        _itemCount = static_cast<int>(ConfigManager::ConfigPass.Records().size());
        Platform::Handle<UIPassPopup> self(this);
        list->InitListView(_itemCount, [self](int index, Platform::GameObject* row) {
            if (auto* p = self.Get()) p->SetupRow(index, row);
        });
        _isInit = true;
    } else {
        RefreshScroll();
    }
    SetUpUI();
    if (list) list->ScrollToIndex(std::max(GetPassCurrentLevel() - 2, 0), 3);
    // The season's time left, counted down a minute at a time from now on.
    const int duration = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
        Brisko::Analytics::RemoteConfigKey::pass_duration, 7);
    _remaining =
        RemainSeconds(gm->Model->LoadPassInitDate(), duration, Game::Domain::GameModel::NowUtcSeconds());
    _countdownWait = 60;
    _countdownRunning = true;
    if (auto* t = _txtTimer.Get()) t->SetText(CountdownText(_remaining));
}

// Takes 60 seconds off once a minute, in unscaled time so that a changed game speed doesn't affect
// it. The text changes only at these steps, so "00:13:20" is followed by "00:12:20".
void UIPassPopup::Update() {
    UIPopupOrl::Update();
    if (!_countdownRunning) return;
    if (_remaining <= 0) {
        _countdownRunning = false;
        return;
    }
    _countdownWait -= Platform::Time::unscaledDeltaTime();
    if (_countdownWait > 0) return;
    // Adding 60 instead of assigning it keeps the overshoot: a wait of -0.2 becomes 59.8, so the
    // steps don't drift.
    _countdownWait += 60;
    _remaining = std::max<int64_t>(0, _remaining - 60);
    if (auto* t = _txtTimer.Get()) t->SetText(CountdownText(_remaining));
}

// Measures the points gained within the current level against the next level's Requirement. With
// 37 points, a CumReq of 30 at level 2 and a Requirement of 20 at level 3, the text is "7/20" and
// the fill 0.35. At the last level next stays there, so here and ahead are the same record.
void UIPassPopup::SetUpUI() {
    // Below level 1 the header measures the points toward level 1 itself, never a negative count.
    const bool belowFirst = GetPassCurrentLevel() < 1;
    const int level = std::max(GetPassCurrentLevel(), 1);
    const int next = belowFirst ? 1 : std::min(level + 1, std::max(_itemCount, 1));
    if (auto* t = _txtNextLevel.Get()) t->SetText(std::to_string(next));
    const auto* here = Record(level);
    const auto* ahead = Record(next);
    if (here && ahead) {
        const int progress = belowFirst ? _currentProgress : _currentProgress - here->CumReq;
        const int need = belowFirst ? ahead->CumReq : ahead->Requirement;
        if (auto* t = _txtProgress.Get()) t->SetText(std::to_string(progress) + "/" + std::to_string(need));
        // A need of 0 would divide by zero, so it gives an empty bar; the clamp holds the fill
        // within 0 and 1.
        const float fill =
            need > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(need), 0.f, 1.f) : 0.f;
        if (auto* img = _sliderProgress.Get()) img->SetFillAmount(fill);
    }
    const bool owned = IsRewardPremiumPurchased();
    if (auto* o = _btnActivatePremium.Get()) o->SetActive(!owned);
    if (auto* o = _premiumCheck.Get()) o->SetActive(owned);
}

// Hiding comes first so that a stage from an earlier showing doesn't stay up beside the new one.
void UIPassPopup::ShowTutorial() {
    HideTutStages(_tutorialStages, _tutBlockScreen.Get());
    if (_param) ShowTutStage(_tutorialStages, _tutBlockScreen.Get(), _param->TutStage);
}

// Row 4 shows level 5. When a row object is used again for another index, this call gives it the
// new level's data.
void UIPassPopup::SetupRow(int index, Platform::GameObject* row) {
    if (!row || index < 0 || index >= _itemCount) return;
    auto* item = row->GetComponentInChildren<MoorvalePassItem>(true);
    if (!item) return;
    item->SetPopup(this);
    item->SetItemData(index + 1);
    _dctAllScrollItem[index + 1] = Platform::Handle<MoorvalePassItem>(item);
}

// Shown rows without a MoorvalePassItem are left out, so the result can be shorter than the list
// of shown indices.
std::vector<MoorvalePassItem*> UIPassPopup::ShownRows() const {
    std::vector<MoorvalePassItem*> out;
    auto* list = _mLoopListView.Get();
    if (!list) return out;
    for (int index : list->ShownIndices())
        if (auto* row = list->GetShownItem(index))
            if (auto* item = row->GetComponentInChildren<MoorvalePassItem>(true)) out.push_back(item);
    return out;
}

}  // namespace Game::LiveOps
