#pragma once
// The one owner of the live-event state. A polling loop asks the backend for its time and the
// title data's event rows every 20 s, decides which event runs (and whether this player may play
// it yet), loads the event's asset set from the fixed table of known mascots, resets the stored
// state when a newer event has begun and tells the game through ON_UPDATE_LIVEOPS. Beside it: the
// chemicals that play adds and the poison they make, clean points and event levels with their
// claims on two tracks, the leaderboard rows (the server counts the points and hands out the
// group numbers; the client only reports catches), display names, the event offer's windows, the
// endless offer's windows and the start popups, and the end-of-event prize (decided and paid once
// by the server).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/liveops/ConfigLiveOpsAssets.h"
#include "game/liveops/LiveOpsMascot.h"
#include "game/liveops/LiveOpsPlayFabRecord.h"
#include "game/liveops/LiveOpsPlayerLeaderboardData.h"
#include "kit/core/timer/OneListener.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/engine/ResourceRef.h"

namespace Game {
class GameManager;
}
namespace Game::Domain {
class GameModel;
}

namespace Game::LiveOps {

// Kept for the level's readers: the asset set of the running event.
using LiveOpsAssetSet = ConfigLiveOpsAssets;
// What the level reads of the running event's row (its mascot picks the scenery variant).
using LiveOpsEventRecord = LiveOpsPlayFabRecord;

class LiveOpsManager : public Dask::Utils::ManualSingletonMono<LiveOpsManager> {
public:
    LiveOpsManager();
    void VisitFields(Platform::FieldVisitor& v) override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // ---- events ----
    Game::Core::Event<bool> ON_UPDATE_LIVEOPS() { return Game::Core::Event<bool>(_onUpdateLiveOps); }
    Game::Core::Event<bool> ON_NEAR_BUG() { return Game::Core::Event<bool>(_onNearBug); }
    Game::Core::Event<int> ON_BUG_CAPTURED() { return Game::Core::Event<int>(_onBugCaptured); }
    Game::Core::Event<int> ON_LEADERBOARD_UPDATED() { return Game::Core::Event<int>(_onLeaderboardUpdated); }
    Game::Core::Event<int64_t> ON_ENDLESS_OFFER_TIME_CHANGE() {
        return Game::Core::Event<int64_t>(_onEndlessOfferTimeChange);
    }
    Game::Core::Event<int64_t> ON_LIVEOPS_TIME_CHANGE() {
        return Game::Core::Event<int64_t>(_onLiveOpsTimeChange);
    }
    Game::Core::Event<> ON_ENDLESS_OFFER_PURCHASED() { return Game::Core::Event<>(_onEndlessOfferPurchased); }
    void FireNearBug(bool near) { _onNearBug.Invoke(near); }
    void FireEndlessOfferTimeChange(int64_t secondsLeft) { _onEndlessOfferTimeChange.Invoke(secondsLeft); }
    void FireEndlessOfferPurchased() { _onEndlessOfferPurchased.Invoke(); }

    // ---- read-only state ----
    bool IsLiveOpsAvailable() const { return _isLiveOpsAvailable; }
    int CleanPoint() const { return _cleanPoint; }
    int EndlessOfferProgress() const { return _endlessOfferProgress; }
    const std::vector<int64_t>& EndlessOfferEnd() const { return _endlessOfferEnd; }
    bool PurchasedPremium() const { return _purchasedPremium; }
    bool PurchasedOffer() const { return _purchasedOffer; }
    int ShowOfferCount() const { return _showOfferCount; }
    // Backend time of the last answered time request, Unix seconds; 0 while none has come.
    int64_t ServerTime() const { return _serverTime; }
    const std::vector<int>& LstRewardsClaimed() const { return _lstRewardsClaimed; }
    const std::vector<int>& LstRewardsPremiumClaimed() const { return _lstRewardsPremiumClaimed; }
    const std::vector<LiveOpsPlayerLeaderboardData>& LstLeaderboardNames() const {
        return _lstLeaderboardNames;
    }
    const LiveOpsPlayFabRecord* CurLiveOpsRecord() const {
        return _curLiveOpsRecord ? &*_curLiveOpsRecord : nullptr;
    }
    const LiveOpsPlayFabRecord* CurrentEvent() const { return CurLiveOpsRecord(); }
    // The current event's asset set; an empty set while none is loaded.
    const ConfigLiveOpsAssets& LiveOpsAssets() const;
    bool HasLiveOpsAssets() const { return _liveOpsAssets.has_value(); }
    Game::GameManager* _gameManager() const;

    // ---- the event cycle ----
    Platform::Async::Task<void> Initialize();
    Platform::Async::Task<void> UpdateLiveOpsAvailableStatus(Platform::Async::CancellationToken token);
    Platform::Async::Task<void> LiveOpsTimeKeep(Platform::Async::CancellationToken token);
    int64_t GetLiveOpsRemainingSeconds() const;
    void OnNewLiveOpsResetData();
    // One scan of the event rows at the current server time (a polling pass's step 5): sets the
    // availability, the current row and the asset set, runs the newer-event reset and returns the
    // id of the last ended row, or -1.
    int ScanLiveOpsRecords(const std::vector<LiveOpsPlayFabRecord>& rows);
    // Sets the event state as a polling pass would and tells the listeners (tests and tools).
    void UpdateLiveOps(bool available, ConfigLiveOpsAssets assets = {});
    void SetCurrentEvent(std::optional<LiveOpsPlayFabRecord> record) {
        _curLiveOpsRecord = std::move(record);
    }
    void SetServerTime(int64_t utcSeconds) { _serverTime = utcSeconds; }

    // ---- points, poison and rewards ----
    void OnEventAddChemicals(int chemicalAdded);
    int AddChemicals(int chemicalAdded);
    Platform::Async::Task<void> UIAddChemical(int chemicalAdded, int chemicalCount, int poisonAdded);
    void FireBugCaptured();
    int GetCurrentLevel() const;
    void OnClaimRewardNotice();
    void SaveRewardsClaimed(int level);
    void SaveRewardsPremiumClaimed(int level);
    void SavePremiumPurchased(bool purchased);
    Platform::Async::Task<void> OnLiveOpsEndedRewardPlayer(int lastCompletedLiveOps);
    // Chemicals added in this run of the game while an event was available.
    long long Chemicals() const { return _chemicals; }

    // ---- leaderboards and display names ----
    Platform::Async::Task<void> UpdatePlayerLeaderboard();
    // The server's number for the player in the current event (through a catch report), -1 when
    // it could not be had.
    Platform::Async::Task<int> GetPlayerLeaderboardsIndex();
    void SaveLeaderBoardData(const std::string& tableName, int tableId, int rank);
    bool PlayerAlreadyHasLeaderboardThisCycle() const;
    Platform::Async::Task<std::optional<std::vector<Platform::Backend::LeaderboardEntry>>>
    GetCurrentLeaderboard();
    Platform::Async::Task<std::optional<std::vector<Platform::Backend::LeaderboardEntry>>>
    GetFinalLeaderboard();
    Platform::Async::Task<bool> UpdateLeaderboardRankForReward();
    Platform::Async::Task<void> SetUserDefaultName();
    Platform::Async::Task<std::string> GetUserTitleDisplayName(bool forceRefresh);
    Platform::Async::Task<bool> SetUserTitleDisplayName(std::string name, bool showFailWarning);
    const std::string& TileDisplayName() const { return _tileDisplayName; }

    // ---- offers and the start popups ----
    Platform::Async::Task<void> ShowPopupInOrder();
    void ShowPopupWelcome();
    void ShowPopupOffer();
    void ShowPopupEndlessOffer();
    bool IsShowOfferTime() const;
    int64_t GetLiveOpsOfferRemainTime() const;
    void SetLiveOpsOfferShowStart(int64_t utcSecond);
    void SetShowOfferCount();
    void ResetOffer();
    void ToggleLiveOpsOfferUIElement(bool active);
    void SaveEndlessOfferEndTime();
    Platform::Async::Task<void> EndlessOfferTimeKeep(Platform::Async::CancellationToken token,
                                                     int64_t endTime);
    void SaveOfferPurchased(bool purchased);
    void SaveEndlessOfferProgress(int progress);
    bool HasShownPopup() const { return _hasShownPopup; }

    // The event's effects around the player: the catching gear he wears while spraying, and the
    // burst where a bug is caught (editor-set on the manager).
    Platform::TemplateRef LiveOpsCatchingEffectPrefab;
    Platform::TemplateRef LiveOpsCapturedEffectPrefab;

    // Read and set directly by the game screen's endless-offer button and its tests.
    std::vector<int64_t> _endlessOfferEnd;
    int64_t _serverTime = 0;
    int _endlessOfferProgress = 0;
    bool _isLiveOpsAvailable = false;

private:
    Game::Domain::GameModel* Model() const;
    // ON_UPDATE_LIVEOPS, and the shop table through its seam.
    void RaiseUpdateLiveOps();
    // Reports one catch to the server, which counts it on the player's group board (and hands
    // out the player's number in the event with the first), then refreshes the rank.
    Platform::Async::Task<void> ReportCatch(int poisonHeld);
    Platform::Async::Task<void> PollOnce(Platform::Async::CancellationToken token, bool& retryAfterShortWait);
    // The clean points Cum(level) of the reward table, in level order.
    std::vector<int> CumulativePoints() const;
    bool IsLevelUnclaimed(int level) const;
    bool IsPlayerStillNew() const;
    void LoadState();

    Game::Core::OneListener<bool> _onUpdateLiveOps;
    Game::Core::OneListener<bool> _onNearBug;
    Game::Core::OneListener<int> _onBugCaptured;
    Game::Core::OneListener<int> _onLeaderboardUpdated;
    Game::Core::OneListener<int64_t> _onEndlessOfferTimeChange;
    Game::Core::OneListener<int64_t> _onLiveOpsTimeChange;
    Game::Core::OneListener<> _onEndlessOfferPurchased;

    int _cleanPoint = 0;
    int _showOfferCount = 0;
    bool _isInit = false;
    bool _hasShownPopup = false;
    bool _purchasedPremium = false;
    bool _purchasedOffer = false;
    std::string _tileDisplayName;
    std::string _cachedDisplayName;
    std::optional<LiveOpsPlayFabRecord> _curLiveOpsRecord;
    std::optional<ConfigLiveOpsAssets> _liveOpsAssets;
    std::vector<int> _lstRewardsClaimed;
    std::vector<int> _lstRewardsPremiumClaimed;
    std::vector<LiveOpsPlayerLeaderboardData> _lstLeaderboardNames;
    Platform::Async::CancellationSource cancellationTokenSource;
    long long _chemicals = 0;
};

}  // namespace Game::LiveOps
