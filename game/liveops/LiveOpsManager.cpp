/*
 * Runs the live event for the player: it polls the backend for the time and the event rows,
 * decides which event is on, keeps points, rewards, offers and leaderboard rows, and tells
 * listeners. Initialize loads the saved state and starts the poll loop; PollOnce goes from server
 * time through title data to ScanLiveOpsRecords, then to prizes, listeners and popups. Many
 * members mirror values saved in the game model, so their setters write both. Many steps that wait
 * hold a handle to the manager and test it afterwards, since it may be destroyed meanwhile.
 * _serverTime is in seconds, as of the last answer.
 */
#include "game/liveops/LiveOpsManager.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <utility>

#include "game/core/config/ConfigManager.h"
#include "game/core/config/FirebaseManager.h"
#include "game/core/config/OrlDefine.h"
#include "game/core/config/RemoteConfigKey.h"
#include "game/core/data/OrlItemUtils.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/hud/NoticeManager.h"
#include "game/hud/SmallHudViews.h"
#include "game/hud/TutorialCtl.h"
#include "game/hud/UIElement.h"
#include "game/hud/UIGameView.h"
#include "game/hud/UIGameViewManager.h"
#include "game/level/characters/CameraController.h"
#include "game/liveops/LiveOpsEventOffers.h"
#include "game/liveops/PLayFabTitleDataKeys.h"
#include "game/liveops/UILiveOpsController.h"
#include "game/liveops/UILiveOpsRewards.h"
#include "game/liveops/UILiveOpsWelcomePopup.h"
#include "game/shop/ShopIAPController.h"
#include "game/ui/UIRewardPopup.h"
#include "kit/backend/APIManager.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/ui/UIManager.h"
#include "kit/utils/DateUtils.h"
#include "platform/async/Awaitables.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::LiveOps {

REGISTER_COMPONENT(LiveOpsManager);

namespace {

using Orl::OrlItem;
using Orl::OrlItemType;
using Platform::Async::CancellationToken;
using Platform::Async::Delay;
using Platform::Async::Task;
using Platform::Backend::BackendError;
using Platform::Backend::LeaderboardEntry;

constexpr int kChemicalPerPoison = Orl::OrlDefine::ChemicalPerPoison;
constexpr int64_t kOfferWindowSeconds = int64_t(Orl::OrlDefine::LiveOpsOfferDuration) * 3600;
constexpr int64_t kDaySeconds = 86400;
// The id of the event whose state was last reset (or the first one met).
constexpr std::string_view kLastResetKey = "LiveOpsLastResetId";

// A backend answer that a waiting step polls; shared so that an answer arriving after the wait
// has given up still finds it.
template <class T>
struct Pending {
    // Also set, without a value, by error handlers that want the wait to end early. Calls that
    // pass plain OnError leave it false on an error, so their wait runs to its limit.
    bool completed = false;
    std::optional<T> value;
};

Platform::Backend::IHostedBackend* Backend() {
    return Brisko::PlayFabAPI::APIManager::Backend();
}

void OnError(const BackendError& error) {
    Game::Log::Warning("PlayFab Error: " + error.Report());
}

// Checks, waits 1000 ms, and gives up after the given number of waits.
template <class T>
Task<bool> WaitFor(std::shared_ptr<Pending<T>> p, int steps, CancellationToken token = {}) {
    // The answer is looked at once a second: one that arrives after 200 ms is noticed at 1000 ms,
    // and five steps give up after about five seconds. An answer already there returns without a
    // delay. Cancellation leaves through Delay as an exception.
    for (int i = 0; i < steps && !p->completed; ++i) co_await Delay(1000, token);
    co_return p->completed;
}

// A missing tutorial control or camera counts as on the player, so the steps that wait for this do
// not hang without them.
bool CameraOnPlayer() {
    if (!Game::UI::TutorialCtl::IsInstanceValid()) return true;
    auto* camera = Game::UI::TutorialCtl::Instance()->CameraController();
    return !camera || camera->IsTargetingPlayer();
}

Game::UI::UIGameView* GamePlayView() {
    if (!Game::UI::UIGameViewManager::IsInstanceValid()) return nullptr;
    return Game::UI::UIGameViewManager::Instance()->GetViewByName<Game::UI::UIGameView>("GamePlay");
}

// Reads the claimed levels as Join writes them, separated by underscores. Parts that are empty or
// that stoi rejects are dropped: 0_2_x_5 gives 0, 2 and 5.
std::vector<int> ParseLevels(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '_')) {
        if (part.empty()) continue;
        try {
            out.push_back(std::stoi(part));
        } catch (...) {
        }
    }
    return out;
}

template <class T>
std::string Join(const std::vector<T>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += "_";
        out += std::to_string(values[i]);
    }
    return out;
}

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

}  // namespace

LiveOpsManager::LiveOpsManager() = default;

void LiveOpsManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("LiveOpsCatchingEffectPrefab", LiveOpsCatchingEffectPrefab)
        .Field("LiveOpsCapturedEffectPrefab", LiveOpsCapturedEffectPrefab);
}

void LiveOpsManager::OnDestroy() {
    cancellationTokenSource.Cancel();
    ManualSingletonMono::OnDestroy();
}

void LiveOpsManager::OnApplicationQuit() {
    cancellationTokenSource.Cancel();
    ManualSingletonMono::OnApplicationQuit();
}

Game::GameManager* LiveOpsManager::_gameManager() const {
    return Orl::OrlUtil::Level->CurrentGameManager();
}

Game::Domain::GameModel* LiveOpsManager::Model() const {
    auto* gm = _gameManager();
    return gm ? gm->Model : nullptr;
}

// Gives an empty set when there is none, so callers can test a field for empty without a null
// check. The reference points into the current set and must not be kept across a change of event.
const ConfigLiveOpsAssets& LiveOpsManager::LiveOpsAssets() const {
    static const ConfigLiveOpsAssets kNone;
    return _liveOpsAssets ? *_liveOpsAssets : kNone;
}

void LiveOpsManager::UpdateLiveOps(bool available, ConfigLiveOpsAssets assets) {
    _isLiveOpsAvailable = available;
    if (available)
        _liveOpsAssets = std::move(assets);
    else
        _liveOpsAssets.reset();
    RaiseUpdateLiveOps();
}

void LiveOpsManager::RaiseUpdateLiveOps() {
    _onUpdateLiveOps.Invoke(_isLiveOpsAvailable);
    // The shop table hears it through its seam when the seam is ours (not a stand-in or a fake).
    if (auto* offers = dynamic_cast<LiveOpsEventOffers*>(&Orl::Config::ConfigManager::LiveEvents.Get()))
        offers->LiveOpsUpdated(_isLiveOpsAvailable);
}

// ---- the event cycle ------------------------------------------------------------------------

void LiveOpsManager::LoadState() {
    auto* model = Model();
    // Without a model the members keep their former values. With one, those below are replaced by
    // the saved ones, which is how a reset written to the model reaches the members.
    if (!model) return;
    _cleanPoint = model->LoadCleanPoint();
    _endlessOfferProgress = model->LoadEndlessOfferProgress();
    _endlessOfferEnd = model->LoadEndlessOfferEndTime();
    _purchasedPremium = model->LoadLiveOpsPremiumPurchased();
    _purchasedOffer = model->LoadLiveOpsOfferPurchased();
    _lstRewardsClaimed = ParseLevels(model->LoadLiveOpsRewardClaimed());
    _lstRewardsPremiumClaimed = ParseLevels(model->LoadLiveOpsRewardPremiumClaimed());
    _lstLeaderboardNames = ParseLeaderboardRows(model->LoadLiveOpsLeaderboardData());
    _showOfferCount = model->LoadLiveOpsOfferShowCount();
}

// Can be called again: each call reloads the state, repeats the last known rank and refreshes the
// notice, while _isInit lets the poll loop start just once. The first call ends only with that
// loop, so a caller that awaits it waits until the manager is destroyed or the token is cancelled.
Task<void> LiveOpsManager::Initialize() {
    LoadState();
    if (!_lstLeaderboardNames.empty()) _onLeaderboardUpdated.Invoke(_lstLeaderboardNames.back().Rank);
    OnClaimRewardNotice();
    if (_isInit) co_return;
    _isInit = true;
    LiveOpsTimeKeep(cancellationTokenSource.Token()).Forget();
    co_await UpdateLiveOpsAvailableStatus(cancellationTokenSource.Token());
}

// One pass, then a pause of 5 s while the backend is not logged in, otherwise 20 s. Cancellation
// arrives as an exception and ends the loop quietly.
Task<void> LiveOpsManager::UpdateLiveOpsAvailableStatus(CancellationToken token) {
    Platform::Handle<LiveOpsManager> self(this);
    try {
        while (!token.IsCancellationRequested() && self.Get()) {
            bool shortWait = false;
            co_await PollOnce(token, shortWait);
            if (token.IsCancellationRequested() || !self.Get()) break;
            co_await Delay(shortWait ? 5000 : 20000, token);
        }
    } catch (const Platform::Async::OperationCanceledException&) {
    }
}

// Asks for the time, then for the event rows, then scans them. Each step needs the one before, so
// a missing time, missing title data or unreadable rows clear the availability and end the pass.
// The prize payment runs detached, while the popup chain is awaited, so the next poll starts after
// it.
Task<void> LiveOpsManager::PollOnce(CancellationToken token, bool& shortWait) {
    auto* backend = Backend();
    if (!backend || !backend->IsClientLoggedIn()) {
        shortWait = true;
        co_return;
    }
    auto fail = [this] { _isLiveOpsAvailable = false; };

    auto time = std::make_shared<Pending<int64_t>>();
    Platform::Handle<LiveOpsManager> self(this);
    backend->GetTime(
        [time, self](const int64_t& ms) {
            time->completed = true;
            time->value = ms;
            // A late answer still sets the server time.
            if (auto* me = self.Get()) me->_serverTime = ms / 1000;
        },
        [time](const BackendError& e) {
            time->completed = true;
            Game::Log::Warning("Couldn't get server time: " + e.Report());
        });
    co_await WaitFor(time, 5, token);
    // _serverTime may still hold an earlier answer, so the test is on this pass's value: the rows
    // are not judged by an old time.
    if (!time->value) {
        fail();
        co_return;  // the caller waits 20 s; a failed step asks for 10 s in all
    }

    auto titleData = std::make_shared<Pending<std::string>>();
    backend->GetTitleData(
        {},
        [titleData](const std::map<std::string, std::string>& data) {
            titleData->completed = true;
            if (auto it = data.find(std::string(TitleDataKeyName(PLayFabTitleDataKeys::LiveOpsConfig)));
                it != data.end())
                titleData->value = it->second;
            else
                Game::Log::Warning("No LiveOpsConfig!");
        },
        [titleData](const BackendError& e) {
            titleData->completed = true;
            Game::Log::Warning("Error getting titleData: " + e.Report());
        });
    co_await WaitFor(titleData, 5, token);
    if (!self.Get() || !titleData->value) {
        fail();
        co_return;
    }
    auto rows = ParseLiveOpsConfig(*titleData->value);
    if (!rows) {
        Game::Log::Warning("No LiveOpsConfig!");
        fail();
        co_return;
    }
    if (!_gameManager()) {
        fail();
        co_return;
    }
    const int lastCompleted = ScanLiveOpsRecords(*rows);
    // The scan marks a running event available even if its mascot has no asset set; this takes it
    // back before listeners are told.
    if (!_liveOpsAssets) _isLiveOpsAvailable = false;
    OnLiveOpsEndedRewardPlayer(lastCompleted).Forget();
    RaiseUpdateLiveOps();
    co_await ShowPopupInOrder();
}

// New means all three: progress below the configured unlock, hotel 1, and no prestige reset there.
// A player in another hotel, or with a reset, is past it even with low progress. Without a model
// the player counts as new, so no event starts on unknown progress.
bool LiveOpsManager::IsPlayerStillNew() const {
    auto* model = Model();
    if (!model) return true;
    const int unlock = Brisko::Analytics::FirebaseManager::Instance().GetIntConfig(
        Brisko::Analytics::RemoteConfigKey::liveops_unlock, Orl::OrlDefine::LiveOpsUnlockProgress);
    return model->LoadProgress() < unlock && model->Hotel == 1 && model->GetPrestigeResetTimes(1) < 1;
}

// Walks the rows in the given order. A running row sets availability, record and assets; an ended
// one sets record, assets and the returned id; a later match overwrites an earlier one. The result
// is -1 when no row has ended. Running rows are passed over for a new player, ended ones are not.
int LiveOpsManager::ScanLiveOpsRecords(const std::vector<LiveOpsPlayFabRecord>& rows) {
    _isLiveOpsAvailable = false;
    int lastCompleted = -1;
    const ConfigLiveOpsAssets* chosen = nullptr;
    bool chose = false;
    const int64_t now = _serverTime;
    for (const auto& row : rows) {
        if (row.IsRunningAt(now) && !IsPlayerStillNew()) {
            _isLiveOpsAvailable = true;
            _curLiveOpsRecord = row;
            chosen = KnownLiveOpsAssets(row.Mascot);
            chose = true;
            // A newer event is one past the event whose state was last reset. A player who never
            // had a reset counts from the event of the last stored row, or from this one.
            const int baseline =
                _lstLeaderboardNames.empty() ? row.Id : _lstLeaderboardNames.back().LiveOpsId;
            // With no saved id and a last stored row of event 7, a running event 8 saves 7 here,
            // passes the test below and resets. With no stored rows the baseline is 8 itself, and
            // nothing is reset.
            const int lastReset = Platform::PlayerPrefs::GetInt(std::string(kLastResetKey), baseline);
            if (!Platform::PlayerPrefs::HasKey(std::string(kLastResetKey)))
                Platform::PlayerPrefs::SetInt(std::string(kLastResetKey), lastReset);
            if (row.Id > lastReset) {
                // The order counts. The id is saved first, so the next pass does not reset again;
                // then the model is cleared, and Initialize reloads the members from it. Coming
                // from the poll loop, _isInit is already set and no second loop starts.
                // AddChemicals with 0 grants nothing and brings the HUD to the cleared count.
                Platform::PlayerPrefs::SetInt(std::string(kLastResetKey), row.Id);
                OnNewLiveOpsResetData();
                SetLiveOpsOfferShowStart(now);
                UpdatePlayerLeaderboard().Forget();
                Initialize().Forget();
                LiveOpsTimeKeep(cancellationTokenSource.Token()).Forget();
                AddChemicals(0);
            }
        }
        if (row.HasEndedAt(now)) {
            _curLiveOpsRecord = row;
            lastCompleted = row.Id;
            chosen = KnownLiveOpsAssets(row.Mascot);
            chose = true;
        }
    }
    // A mascot this build has no assets for leaves none: the event cannot be played.
    if (chose) {
        if (chosen)
            _liveOpsAssets = *chosen;
        else
            _liveOpsAssets.reset();
    }
    return lastCompleted;
}

// Leaves one poison to start with, and does not touch the leaderboard rows, since earlier events
// may still owe a prize. Only the model changes here; the members follow when LoadState runs. The
// empty end times let SaveEndlessOfferEndTime work out new ones.
void LiveOpsManager::OnNewLiveOpsResetData() {
    auto* model = Model();
    if (!model) return;
    model->SaveCleanPoint(0);
    model->SavePoisonCount(1);
    model->SaveChemicalCount(0);
    model->SaveLiveOpsRewardClaimed("");
    model->SaveLiveOpsRewardPremiumClaimed("");
    model->SaveLiveOpsPremiumPurchased(false, std::to_string(_serverTime));
    model->SaveLiveOpsOfferPurchased(false);
    model->SaveLiveOpsOfferShowCount(0);
    model->SaveEndlessOfferProgress(0);
    model->SaveEndlessOfferEndTime("");
    model->SetChanged();
}

// Counts from the last server answer, so the value stands still between polls; LiveOpsTimeKeep
// does the ticking. -1 means that the time or the event is not known, but an ended event gives a
// negative number too.
int64_t LiveOpsManager::GetLiveOpsRemainingSeconds() const {
    if (_serverTime <= 0) {
        Game::Log::Error("Fail to get current server time!");
        return -1;
    }
    if (!_curLiveOpsRecord) return -1;
    return _curLiveOpsRecord->EndTime - _serverTime;
}

// Waits for an asset set, reads the remaining time once and counts down on its own from there. A
// day or more is counted in minutes, less in seconds: from 86430 the next value is 86370, and
// after that 86369. With nothing left at the start, listeners get that one value.
Task<void> LiveOpsManager::LiveOpsTimeKeep(CancellationToken token) {
    Platform::Handle<LiveOpsManager> self(this);
    try {
        while (self.Get() && !self.Get()->_liveOpsAssets) co_await Delay(1000, token);
        if (!self.Get()) co_return;
        int64_t remaining = GetLiveOpsRemainingSeconds();
        _onLiveOpsTimeChange.Invoke(remaining);
        while (!token.IsCancellationRequested() && remaining > 0) {
            if (remaining >= kDaySeconds) {
                co_await Delay(60000, token);
                remaining -= 60;
            } else {
                co_await Delay(1000, token);
                remaining -= 1;
            }
            if (!self.Get()) co_return;
            _onLiveOpsTimeChange.Invoke(remaining);
        }
    } catch (const Platform::Async::OperationCanceledException&) {
    }
}

// ---- points, poison and rewards --------------------------------------------------------------

void LiveOpsManager::OnEventAddChemicals(int chemicalAdded) {
    // Places only ever add chemicals; a negative amount would take away what the player earned.
    if (!_isLiveOpsAvailable || chemicalAdded <= 0) return;
    _chemicals += chemicalAdded;
    AddChemicals(chemicalAdded);
}

// Turns chemicals into poison and returns what is left over. If a poison took 10, a stored 7 plus
// 15 would give 22: two poison added and 2 kept. SaturatingAdd holds a huge sum at the limit
// instead of letting it wrap. Without a model nothing is added.
int LiveOpsManager::AddChemicals(int chemicalAdded) {
    auto* model = Model();
    if (!model) return 0;
    int total = Game::Domain::GameModel::SaturatingAdd(model->LoadChemicalCount(), chemicalAdded);
    int poisonAdded = 0;
    while (total >= kChemicalPerPoison) {
        total -= kChemicalPerPoison;
        ++poisonAdded;
    }
    UIAddChemical(chemicalAdded, total, poisonAdded).Forget();
    if (auto* gm = _gameManager(); gm && poisonAdded > 0)
        gm->AddAResource(OrlItem(OrlItemType::LiveOpsItem1, poisonAdded), Orl::ResourceSource::ShopCash,
                         Orl::ResourceCategory::Purchase, Orl::Booster::None);
    model->SaveChemicalCount(total);
    return total;
}

// Display only: AddChemicals has worked out the amounts, so leaving early loses none. It waits
// until the camera is on the player and half a second more. The callback holds the widget by
// handle, as the HUD may be gone when it runs.
Task<void> LiveOpsManager::UIAddChemical(int chemicalAdded, int chemicalCount, int poisonAdded) {
    Platform::Handle<LiveOpsManager> self(this);
    const auto token = cancellationTokenSource.Token();
    try {
        while (!CameraOnPlayer()) co_await Platform::Async::NextFrame(token);
        co_await Delay(500, token);
    } catch (const Platform::Async::OperationCanceledException&) {
        co_return;
    }
    auto* view = GamePlayView();
    auto* widget = view ? view->LiveOpsUIController() : nullptr;
    if (!self.Get() || !widget) co_return;
    Platform::Handle<UILiveOpsController> hud(widget);
    widget->DoJumpAddChemical(chemicalAdded, [hud, chemicalCount, poisonAdded] {
        auto* w = hud.Get();
        if (!w) return;
        w->SetTxtProgressPoison(chemicalCount);
        if (poisonAdded > 0) w->DoJumpAddPoisonLater(poisonAdded, 0.5f);
    });
}

void LiveOpsManager::FireBugCaptured() {
    auto* model = Model();
    // Read before the subtraction below: the report tells the server how much poison the player
    // held when catching.
    const int poisonBefore = model ? model->LoadPoisonCount() : 0;
    ++_cleanPoint;
    if (model) model->SaveCleanPoint(_cleanPoint);
    if (auto* gm = _gameManager())
        gm->SubtractAResource(OrlItem(OrlItemType::LiveOpsItem1, 1, Orl::ResourceSink::None,
                                      Orl::ResourceCategory::None, Orl::Booster::None),
                              Orl::ResourceSink::None, Orl::ResourceCategory::None);
    ReportCatch(poisonBefore).Forget();
    SetUserDefaultName().Forget();
    _onBugCaptured.Invoke(1);
    OnClaimRewardNotice();
}

// Levels run from 0 without gaps; the first missing one ends the list, so index and level are the
// same.
std::vector<int> LiveOpsManager::CumulativePoints() const {
    std::vector<int> cum;
    const auto& table = Orl::Config::ConfigManager::ConfigLiveOpsReward;
    for (int level = 0;; ++level) {
        auto* r = table.GetByLevel(level);
        if (!r) break;
        cum.push_back(r->CumCleanPoint);
    }
    return cum;
}

// Finds the highest level whose threshold is reached. With thresholds 0, 5 and 12, 7 points give
// level 1 and 12 points level 2; points below the first threshold, or an empty table, give -1. The
// thresholds must rise with the level.
int LiveOpsManager::GetCurrentLevel() const {
    const auto cum = CumulativePoints();
    const int n = static_cast<int>(cum.size());
    for (int l = 1; l < n; ++l)
        if (cum[l - 1] <= _cleanPoint && _cleanPoint < cum[l]) return l - 1;
    if (n > 0 && _cleanPoint >= cum[n - 1]) return n - 1;
    return -1;
}

// The premium track counts only when bought, so a claimed level can turn unclaimed again after the
// purchase.
bool LiveOpsManager::IsLevelUnclaimed(int level) const {
    return !Contains(_lstRewardsClaimed, level) ||
           (_purchasedPremium && !Contains(_lstRewardsPremiumClaimed, level));
}

// The loop tests levels up to the current one: with thresholds 0, 5 and 12 and 7 points it looks
// at 0 and 1 and stops. At 12 points no range matches, so the last level is tested after the loop.
void LiveOpsManager::OnClaimRewardNotice() {
    const auto cum = CumulativePoints();
    const int n = static_cast<int>(cum.size());
    int notice = 0;
    bool stopped = false;
    for (int l = 1; l < n; ++l) {
        if (IsLevelUnclaimed(l - 1)) notice = 1;
        if (cum[l - 1] <= _cleanPoint && _cleanPoint < cum[l]) {
            stopped = true;
            break;
        }
    }
    if (!stopped && n > 0 && _cleanPoint >= cum[n - 1] && IsLevelUnclaimed(n - 1)) notice = 1;
    if (Game::UI::NoticeManager::IsInstanceValid())
        Game::UI::NoticeManager::Instance()->TriggerEvent(Game::UI::Notice::LiveOpsReward, notice);
}

// A level already in the list is ignored, so a repeated claim neither writes nor doubles the
// entry. The notice comes last, when the list holds the new level.
void LiveOpsManager::SaveRewardsClaimed(int level) {
    if (Contains(_lstRewardsClaimed, level)) return;
    _lstRewardsClaimed.push_back(level);
    if (auto* model = Model()) model->SaveLiveOpsRewardClaimed(Join(_lstRewardsClaimed));
    OnClaimRewardNotice();
}

void LiveOpsManager::SaveRewardsPremiumClaimed(int level) {
    if (Contains(_lstRewardsPremiumClaimed, level)) return;
    _lstRewardsPremiumClaimed.push_back(level);
    if (auto* model = Model()) model->SaveLiveOpsRewardPremiumClaimed(Join(_lstRewardsPremiumClaimed));
    OnClaimRewardNotice();
}

void LiveOpsManager::SavePremiumPurchased(bool purchased) {
    _purchasedPremium = purchased;
    if (auto* model = Model()) model->SaveLiveOpsPremiumPurchased(purchased, std::to_string(_serverTime));
}

// Refreshes the rank of the last row, asks the server about each unpaid row up to
// lastCompletedLiveOps, then saves the rows, adds the prizes and opens the popups. With -1, rows
// with ids from 0 up are left out.
Task<void> LiveOpsManager::OnLiveOpsEndedRewardPlayer(int lastCompletedLiveOps) {
    if (_lstLeaderboardNames.empty()) co_return;
    Platform::Handle<LiveOpsManager> self(this);
    co_await UpdateLeaderboardRankForReward();
    if (!self.Get()) co_return;
    auto* backend = Backend();
    if (!backend) co_return;
    // The server decides the place on the event's own board and pays each event once; a row it
    // refuses (already paid, never placed) is marked so that it is not asked for again.
    std::vector<OrlItem> prizes;
    std::vector<OrlItem> skins;
    bool changed = false;
    for (size_t i = 0; i < _lstLeaderboardNames.size(); ++i) {
        // A copy, since the wait below lets other code append rows and move the vector's storage;
        // the row is looked up again by index afterwards.
        const auto row = _lstLeaderboardNames[i];
        if (row.LiveOpsId > lastCompletedLiveOps || row.HasClaimed) continue;
        auto answer = std::make_shared<Pending<nlohmann::json>>();
        backend->ExecuteFunction(
            "LiveOpsClaimPrize", nlohmann::json{{"LiveOpsId", row.LiveOpsId}},
            [answer](const Platform::Backend::FunctionResult& r) {
                answer->completed = true;
                answer->value = r.Result;
            },
            [answer](const BackendError& e) {
                answer->completed = true;
                OnError(e);
            });
        co_await WaitFor(answer, 10, cancellationTokenSource.Token());
        if (!self.Get()) co_return;
        if (!answer->value || !answer->value->is_object()) continue;  // asked again next pass
        const auto& a = *answer->value;
        auto& stored = _lstLeaderboardNames[i];
        stored.HasClaimed = true;
        changed = true;
        if (!a.value("Error", std::string()).empty()) continue;
        stored.Rank = a.value("Rank", stored.Rank);
        const int skin = a.value("SkinId", -1);
        // A missing Place counts as 4 and a missing SkinId as -1, so an incomplete answer brings
        // no skin. The skin's id travels in the item's Count, which is what UnlockSkins gets
        // below.
        if (a.value("Place", 4) == 1 && skin >= 0)
            skins.emplace_back(OrlItemType::Skin, std::to_string(skin), skin);
        auto items = Orl::OrlItemUtils::ParseStringToListItem(a.value("Prizes", std::string()))
                         .value_or(std::vector<OrlItem>{});
        for (auto& item : items) {
            if (item.Type == OrlItemType::Gem) item.Source = Orl::ResourceSource::LeaderboardGem;
            if (item.Type == OrlItemType::Clover) item.Source = Orl::ResourceSource::LeaderboardClover;
            item.Category = Orl::ResourceCategory::Reward;
            prizes.push_back(item);
        }
    }
    auto* model = Model();
    if (changed && model) model->SaveLiveOpsLeaderboardData(LeaderboardRowsToJson(_lstLeaderboardNames));
    if (prizes.empty()) co_return;
    if (auto* gm = _gameManager()) gm->AddListResources(prizes);
    if (model)
        for (const auto& s : skins) {
            model->UnlockSkins(s.Count);
            model->SaveCurrentSkins(s.Count);
        }
    auto param = std::make_shared<UILiveOpsRewards::Param>();
    param->LiveOpsEnded = true;
    param->OnHiding = [prizes, skins] {
        auto rewards = std::make_shared<Game::UI::UIRewardPopup::Param>();
        rewards->ListItems = prizes;
        if (!skins.empty())
            rewards->OnCloseCallback = [skins] {
                auto again = std::make_shared<Game::UI::UIRewardPopup::Param>();
                again->ListItems = skins;
                Dask::UI::UIManager::ShowPopup("Rewards", again);
            };
        Dask::UI::UIManager::ShowPopup("Rewards", rewards);
    };
    // Hiding this popup opens the prizes, and closing those opens the skins, if there are some.
    // When it is not in the database or does not open, OnHiding is called directly so that the
    // prizes are still shown.
    if (!Dask::UI::UIManager::HasPopupInDatabase("LiveOpsPopup") ||
        !Dask::UI::UIManager::ShowPopup("LiveOpsPopup", param))
        param->OnHiding();
}

// ---- leaderboards and display names ---------------------------------------------------------

bool LiveOpsManager::PlayerAlreadyHasLeaderboardThisCycle() const {
    return _curLiveOpsRecord && !_lstLeaderboardNames.empty() &&
           _lstLeaderboardNames.back().LiveOpsId == _curLiveOpsRecord->Id;
}

// Replaces the row of the current event or appends its first one, then saves all rows. A rank of
// -1 stands for a place not known yet: it is stored, but listeners are not told.
void LiveOpsManager::SaveLeaderBoardData(const std::string& tableName, int tableId, int rank) {
    if (!_curLiveOpsRecord) return;
    LiveOpsPlayerLeaderboardData row{
        _curLiveOpsRecord->Id, tableName, tableId, rank, _curLiveOpsRecord->LeaderboardSkin, false};
    if (PlayerAlreadyHasLeaderboardThisCycle())
        _lstLeaderboardNames.back() = row;
    else
        _lstLeaderboardNames.push_back(row);
    if (auto* model = Model()) model->SaveLiveOpsLeaderboardData(LeaderboardRowsToJson(_lstLeaderboardNames));
    if (rank != -1) _onLeaderboardUpdated.Invoke(rank);
}

// Sends the catch and learns from the answer which board the player is on. The first accepted
// answer of an event creates the row with rank -1; UpdatePlayerLeaderboard then fetches the rank.
Task<void> LiveOpsManager::ReportCatch(int poisonHeld) {
    auto* backend = Backend();
    if (!backend || !backend->IsClientLoggedIn() || !_curLiveOpsRecord) co_return;
    Platform::Handle<LiveOpsManager> self(this);
    const int eventId = _curLiveOpsRecord->Id;
    auto answer = std::make_shared<Pending<nlohmann::json>>();
    backend->ExecuteFunction(
        "LiveOpsReportCatch", nlohmann::json{{"LiveOpsId", eventId}, {"Poison", poisonHeld}},
        [answer](const Platform::Backend::FunctionResult& r) {
            answer->completed = true;
            answer->value = r.Result;
        },
        [answer](const BackendError& e) {
            answer->completed = true;
            OnError(e);
        });
    try {
        co_await WaitFor(answer, 5, cancellationTokenSource.Token());
    } catch (const Platform::Async::OperationCanceledException&) {
        co_return;
    }
    if (!self.Get() || !answer->value || !answer->value->is_object()) co_return;
    const auto& a = *answer->value;
    if (const auto error = a.value("Error", std::string()); !error.empty()) {
        Game::Log::Warning("[LiveOps] the catch was refused: " + error);
        co_return;
    }
    // A poll may have changed the record during the wait. SaveLeaderBoardData takes the id from
    // the current record, so a board meant for eventId would be stored under another event.
    if (!_curLiveOpsRecord || _curLiveOpsRecord->Id != eventId) co_return;
    if (!PlayerAlreadyHasLeaderboardThisCycle())
        SaveLeaderBoardData(a.value("TableName", std::string()), a.value("TableId", 0), -1);
    co_await UpdatePlayerLeaderboard();
}

Task<int> LiveOpsManager::GetPlayerLeaderboardsIndex() {
    // The server hands the number out with the player's first catch of the event.
    co_return PlayerAlreadyHasLeaderboardThisCycle() ? _lstLeaderboardNames.back().TableId : -1;
}

// Returns once the request is sent; the rank is stored when the answer comes, so awaiting this
// does not mean that it is up to date. A player not on the page gets the board size as rank, 50 on
// a board of 50.
Task<void> LiveOpsManager::UpdatePlayerLeaderboard() {
    auto* backend = Backend();
    if (!backend || !PlayerAlreadyHasLeaderboardThisCycle()) co_return;
    Platform::Handle<LiveOpsManager> self(this);
    const auto row = _lstLeaderboardNames.back();
    const int size = _curLiveOpsRecord->LeaderboardSize;
    const auto playerId = backend->CurrentPlayerId();
    backend->GetLeaderboard(
        row.TableName, 0, size,
        [self, row, size, playerId](const std::vector<LeaderboardEntry>& entries) {
            auto* me = self.Get();
            if (!me || !me->PlayerAlreadyHasLeaderboardThisCycle()) return;
            int rank = size;
            for (const auto& e : entries)
                if (e.PlayFabId == playerId) rank = e.Position;
            me->SaveLeaderBoardData(row.TableName, row.TableId, rank);
        },
        OnError);
    co_return;
}

namespace {
// Appends the player when the page lacks them, with the local points and the board size as
// position, so the list holds an own row.
std::optional<std::vector<LeaderboardEntry>> WithPlayer(std::vector<LeaderboardEntry> entries,
                                                        const std::string& playerId, const std::string& name,
                                                        int size, int points) {
    const bool present = std::any_of(entries.begin(), entries.end(),
                                     [&](const LeaderboardEntry& e) { return e.PlayFabId == playerId; });
    if (!present) entries.push_back(LeaderboardEntry{playerId, name, size, points});
    return entries;
}
}  // namespace

// Reads the board of the last stored row, also after its event has ended. The result is nullopt
// without a board or an answer in about five seconds; a backend error is logged and ends the same
// way, since it does not complete the wait.
Task<std::optional<std::vector<LeaderboardEntry>>> LiveOpsManager::GetFinalLeaderboard() {
    auto* backend = Backend();
    if (!backend || _lstLeaderboardNames.empty() || !_curLiveOpsRecord) co_return std::nullopt;
    Platform::Handle<LiveOpsManager> self(this);
    auto answer = std::make_shared<Pending<std::vector<LeaderboardEntry>>>();
    const int size = _curLiveOpsRecord->LeaderboardSize;
    backend->GetLeaderboard(
        _lstLeaderboardNames.back().TableName, 0, size,
        [answer](const std::vector<LeaderboardEntry>& e) {
            answer->completed = true;
            answer->value = e;
        },
        OnError);
    co_await WaitFor(answer, 5);
    if (!self.Get() || !answer->value) co_return std::nullopt;
    const auto playerId = backend->CurrentPlayerId();
    std::string name = _tileDisplayName;
    const bool onBoard = std::any_of(answer->value->begin(), answer->value->end(),
                                     [&](const LeaderboardEntry& e) { return e.PlayFabId == playerId; });
    // The default name is learnt only when a bug is caught; after a restart a player below the
    // page would see their own row without a name, so the profile's name is asked for then.
    if (!onBoard && name.empty()) {
        name = co_await GetUserTitleDisplayName(false);
        if (!self.Get()) co_return std::nullopt;
    }
    co_return WithPlayer(*answer->value, playerId, name, size, _cleanPoint);
}

Task<std::optional<std::vector<LeaderboardEntry>>> LiveOpsManager::GetCurrentLeaderboard() {
    if (!_isLiveOpsAvailable || !PlayerAlreadyHasLeaderboardThisCycle()) co_return std::nullopt;
    co_return co_await GetFinalLeaderboard();
}

// With points, the first entry whose score is not above them gives the rank, which relies on
// entries in falling order: 12 points against 20, 15 and 9 take the position of 9. Without points
// the player is looked up by id. The result says whether the backend answered in time.
Task<bool> LiveOpsManager::UpdateLeaderboardRankForReward() {
    auto* backend = Backend();
    if (!backend || _lstLeaderboardNames.empty()) co_return false;
    Platform::Handle<LiveOpsManager> self(this);
    auto answer = std::make_shared<Pending<std::vector<LeaderboardEntry>>>();
    const int size = _curLiveOpsRecord ? _curLiveOpsRecord->LeaderboardSize : 0;
    const auto playerId = backend->CurrentPlayerId();
    const int points = _cleanPoint;
    backend->GetLeaderboard(
        _lstLeaderboardNames.back().TableName, 0, size,
        [answer, self, size, playerId, points](const std::vector<LeaderboardEntry>& entries) {
            answer->completed = true;
            auto* me = self.Get();
            if (!me || me->_lstLeaderboardNames.empty()) return;
            int rank = size;
            for (const auto& e : entries) {
                const bool match = points <= 0 ? e.PlayFabId == playerId : e.StatValue <= points;
                if (match) {
                    rank = e.Position;
                    break;
                }
            }
            me->_lstLeaderboardNames.back().Rank = rank;
        },
        OnError);
    try {
        co_await WaitFor(answer, 10, cancellationTokenSource.Token());
    } catch (const Platform::Async::OperationCanceledException&) {
        co_return false;
    }
    co_return answer->completed;
}

Task<void> LiveOpsManager::SetUserDefaultName() {
    if (!_tileDisplayName.empty()) co_return;
    auto* backend = Backend();
    if (!backend || !backend->IsClientLoggedIn()) co_return;
    Platform::Handle<LiveOpsManager> self(this);
    auto answer = std::make_shared<Pending<std::optional<std::string>>>();
    backend->GetPlayerProfile(
        backend->CurrentPlayerId(), {},
        [answer, self](const Platform::Backend::PlayerProfile& p) {
            answer->completed = true;
            answer->value = p.DisplayName;
            if (auto* me = self.Get(); me && p.DisplayName) me->_tileDisplayName = *p.DisplayName;
        },
        OnError);
    try {
        co_await WaitFor(answer, 5, cancellationTokenSource.Token());
    } catch (const Platform::Async::OperationCanceledException&) {
        co_return;
    }
    // No answer is not the same as no name: without a completed answer nothing is set, so a name
    // on the server is not replaced by a random one after a network error.
    if (!self.Get() || !answer->completed || _tileDisplayName.size() > 0) co_return;
    const auto& names = Orl::Config::ConfigManager::ConfigRandomName;
    _tileDisplayName = names.GetRandomFirstName() + "_" + names.GetRandomLastName();
    backend->UpdateUserTitleDisplayName(
        _tileDisplayName, [](const std::string&) {}, OnError);
}

// An empty cache is asked for again each time. Offline, on an error and for a profile without a
// name, the result is an empty string.
Task<std::string> LiveOpsManager::GetUserTitleDisplayName(bool forceRefresh) {
    if (!forceRefresh && !_cachedDisplayName.empty()) co_return _cachedDisplayName;
    auto* backend = Backend();
    if (!backend || !backend->IsClientLoggedIn()) co_return std::string();
    Platform::Handle<LiveOpsManager> self(this);
    auto answer = std::make_shared<Pending<std::string>>();
    backend->GetPlayerProfile(
        backend->CurrentPlayerId(), {},
        [answer, self](const Platform::Backend::PlayerProfile& p) {
            answer->completed = true;
            answer->value = p.DisplayName.value_or("");
            if (auto* me = self.Get()) me->_cachedDisplayName = *answer->value;
        },
        OnError);
    co_await WaitFor(answer, 5);
    co_return answer->value.value_or(std::string());
}

// Returns true only when the server confirms within about five seconds. showFailWarning governs
// the alert for an invalid name; the one for a missing answer is shown either way. The cached name
// changes on the confirmation, not on the request.
Task<bool> LiveOpsManager::SetUserTitleDisplayName(std::string name, bool showFailWarning) {
    using Dask::UI::UIManager;
    if (!IsValidDisplayName(name)) {
        if (showFailWarning)
            UIManager::ShowAlertMessage(Dask::Localization::TextLocalizer::GetString(
                                            "txtInvalidName", Dask::Localization::LocalizationCategory::NONE),
                                        Dask::UI::AlertType::Error);
        co_return false;
    }
    auto* backend = Backend();
    if (!backend) co_return false;
    Platform::Handle<LiveOpsManager> self(this);
    auto answer = std::make_shared<Pending<std::string>>();
    backend->UpdateUserTitleDisplayName(
        name,
        [answer, self, name](const std::string&) {
            answer->completed = true;
            answer->value = name;
            // A late answer still stores the name.
            if (auto* me = self.Get()) {
                me->_cachedDisplayName = name;
                if (auto* model = me->Model()) model->SaveLiveOpsHasChangedName(true);
            }
        },
        OnError);
    co_await WaitFor(answer, 5);
    if (answer->completed) co_return true;
    UIManager::ShowAlertMessage(Dask::Localization::TextLocalizer::GetString("txtNeedInternet"),
                                Dask::UI::AlertType::Error);
    co_return false;
}

// ---- offers and the start popups ------------------------------------------------------------

Task<void> LiveOpsManager::ShowPopupInOrder() {
    if (_hasShownPopup || !_isLiveOpsAvailable) co_return;
    Platform::Handle<LiveOpsManager> self(this);
    const auto token = cancellationTokenSource.Token();
    // The chain waits for the game, the end of the splash screen, the camera on the player and a
    // screen without popups, so that it does not open over them.
    auto ready = [this] {
        return _gameManager() && !Game::UI::SplashScreenHudView::IsSplashScreenOn() && CameraOnPlayer() &&
               !(Dask::UI::UIManager::IsInstanceValid() &&
                 Dask::UI::UIManager::Instance()->HasVisiblePopup());
    };
    while (self.Get() && !ready()) co_await Delay(1000, token);
    if (!self.Get() || _hasShownPopup) co_return;
    // Marked at once: the chain runs once per run of the game, however long its popups stay.
    _hasShownPopup = true;
    ShowPopupWelcome();
}

// First link of the chain. A player with clean points goes straight on, and each way out,
// including a popup that does not open, leads to ShowPopupOffer.
void LiveOpsManager::ShowPopupWelcome() {
    if (_cleanPoint != 0 || !UILiveOpsWelcomePopup::opensByItself ||
        !Dask::UI::UIManager::HasPopupInDatabase("LiveOpsWelcomePopup")) {
        ShowPopupOffer();
        return;
    }
    auto param = std::make_shared<UILiveOpsWelcomePopup::Param>();
    Platform::Handle<LiveOpsManager> self(this);
    param->OnCloseCallBack = [self] {
        if (auto* me = self.Get()) me->ShowPopupOffer();
    };
    if (!Dask::UI::UIManager::ShowPopup("LiveOpsWelcomePopup", param)) ShowPopupOffer();
}

void LiveOpsManager::ShowPopupOffer() {
    auto* model = Model();
    const bool owned = model ? model->LoadLiveOpsOfferPurchased() : _purchasedOffer;
    // Recorded runs were made without the offer popups: one over the screen would take their touches.
    if (owned || !IsShowOfferTime() || !Game::Shop::ShopIAPController::automaticOffers ||
        !Dask::UI::UIManager::HasPopupInDatabase("LiveOpsOfferPopup")) {
        ShowPopupEndlessOffer();
        return;
    }
    SetLiveOpsOfferShowStart(_serverTime);
    ToggleLiveOpsOfferUIElement(true);
    // The offer popup is the shop's; the chain goes on when it has been closed.
    Platform::Handle<LiveOpsManager> self(this);
    // The handle is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would live in this temporary closure, which is gone when the popup closes.
    [](Platform::Handle<LiveOpsManager> self) -> Task<void> {
        co_await Dask::UI::UIManager::ShowPopupWaitToHide("LiveOpsOfferPopup");
        if (auto* me = self.Get()) me->ShowPopupEndlessOffer();
    }(self)
                                                     .Forget();
}

// Last link. An end time counts as open when it lies within the next day. With ends at 24 h and 96
// h after they were set, the offer is open at hour 10, closed at hour 30, and open again from hour
// 72. Progress past the last node also holds it back.
void LiveOpsManager::ShowPopupEndlessOffer() {
    SaveEndlessOfferEndTime();
    const int64_t now = _serverTime;
    std::optional<int64_t> open;
    for (int64_t e : _endlessOfferEnd)
        if (e - now > 0 && e - now <= kDaySeconds) {
            open = e;
            break;
        }
    const int nodes = static_cast<int>(Orl::Config::ConfigManager::ConfigEndlessOffer.Records().size());
    if (open && _endlessOfferProgress < nodes) {
        EndlessOfferTimeKeep(cancellationTokenSource.Token(), *open).Forget();
        if (Game::Shop::ShopIAPController::automaticOffers &&
            Dask::UI::UIManager::HasPopupInDatabase("EndlessOfferPopup"))
            Dask::UI::UIManager::ShowPopup("EndlessOfferPopup");
    }
    _hasShownPopup = true;
}

bool LiveOpsManager::IsShowOfferTime() const {
    auto* model = Model();
    const int64_t start = model ? model->LoadLiveOpsOfferShowStart() : 0;
    return Dask::Utils::DateUtils::UtcSecondNow() >= start;
}

// A start in the future gives more than the full window; a closed window or a missing model gives
// zero or less.
int64_t LiveOpsManager::GetLiveOpsOfferRemainTime() const {
    auto* model = Model();
    const int64_t start = model ? model->LoadLiveOpsOfferShowStart() : 0;
    return start + kOfferWindowSeconds - Dask::Utils::DateUtils::UtcSecondNow();
}

// Leaves the start alone while the window is open or still ahead, so repeated calls with the
// current time do not extend it.
void LiveOpsManager::SetLiveOpsOfferShowStart(int64_t utcSecond) {
    if (GetLiveOpsOfferRemainTime() > 0) return;
    if (auto* model = Model()) model->SaveLiveOpsOfferShowStart(utcSecond);
}

void LiveOpsManager::SetShowOfferCount() {
    ++_showOfferCount;
    if (auto* model = Model()) model->SaveLiveOpsOfferShowCount(_showOfferCount);
}

// Schedules the next showing by the count so far: first a day later, then at the event's end,
// after which the start is left as it is. SetLiveOpsOfferShowStart takes the new start only once
// the old window has closed.
void LiveOpsManager::ResetOffer() {
    if (_showOfferCount == 0) {
        SetLiveOpsOfferShowStart(_serverTime + kDaySeconds);
        SetShowOfferCount();
    } else if (_showOfferCount == 1) {
        SetLiveOpsOfferShowStart(_curLiveOpsRecord ? _curLiveOpsRecord->EndTime : _serverTime);
        SetShowOfferCount();
    }
    ToggleLiveOpsOfferUIElement(false);
}

void LiveOpsManager::ToggleLiveOpsOfferUIElement(bool active) {
    if (auto* view = GamePlayView()) view->ToggleUIElement(Game::UI::UIElement::LiveOpsOfferBtn, active);
}

// Sets the times once per event, as the reset empties the list. Ends lie at 24 h and every 72 h
// after that, at most ten, while they fit before the event's end: 100 hours left give 24 and 96.
// With 10 hours left, the single end is that of the event.
void LiveOpsManager::SaveEndlessOfferEndTime() {
    if (!_endlessOfferEnd.empty() || !_curLiveOpsRecord) return;
    const int64_t now = _serverTime;
    const double hoursLeft = static_cast<double>(_curLiveOpsRecord->EndTime - now) / 3600.0;
    for (int k = 0; k < 10; ++k) {
        const int h = 24 + 72 * k;
        if (h <= hoursLeft) {
            _endlessOfferEnd.push_back(now + int64_t(h) * 3600);
        } else {
            if (k == 0) _endlessOfferEnd.push_back(now + static_cast<int64_t>(hoursLeft * 3600.0));
            break;
        }
    }
    if (auto* model = Model()) model->SaveEndlessOfferEndTime(Join(_endlessOfferEnd));
}

// Counts down locally from the last server time. The value drops before it is sent, so 3 seconds
// left are announced as 2, 1 and 0.
Task<void> LiveOpsManager::EndlessOfferTimeKeep(CancellationToken token, int64_t endTime) {
    if (endTime <= 0) co_return;
    Platform::Handle<LiveOpsManager> self(this);
    int64_t remaining = endTime - _serverTime;
    try {
        while (!token.IsCancellationRequested() && remaining > 0 && self.Get()) {
            remaining -= 1;
            _onEndlessOfferTimeChange.Invoke(remaining);
            co_await Delay(1000, token);
        }
    } catch (const Platform::Async::OperationCanceledException&) {
    }
}

// The offer button is hidden for false as well as for true.
void LiveOpsManager::SaveOfferPurchased(bool purchased) {
    _purchasedOffer = purchased;
    if (auto* model = Model()) model->SaveLiveOpsOfferPurchased(purchased);
    ToggleLiveOpsOfferUIElement(false);
}

void LiveOpsManager::SaveEndlessOfferProgress(int progress) {
    _endlessOfferProgress = progress;
    if (auto* model = Model()) model->SaveEndlessOfferProgress(progress);
}

}  // namespace Game::LiveOps
