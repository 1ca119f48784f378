/*
 * Reports the player's standing in one bound world at a time. Initialize binds a game manager and
 * restarts the session's clocks and counters; after that the timer in Update, the progress event
 * and the session's end all go through LogSnapshot, which joins the figures from Gather with the
 * counters kept here. The manager pointer is the switch for all of it: once it is null no snapshot
 * is sent, so a quit that follows a finished session adds no second closing one.
 */
#include "game/services/PlayerStateSnapshotService.h"

#include <exception>

#include "game/core/level/ProgressActionTypeName.h"
#include "game/level/places/areas/AreaController.h"
#include "game/level/places/parking/ReceptionParkingController.h"
#include "game/level/places/rooms/RoomController.h"
#include "game/services/AnalyticsTimerService.h"
#include "game/states/GamePlayState.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "kit/utils/FrameClock.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Services {

REGISTER_COMPONENT(PlayerStateSnapshotService);

double PlayerStateSnapshotService::Now() const {
    return Dask::Utils::FrameClock::Now();
}

void PlayerStateSnapshotService::Awake() {
    Platform::Object::DontDestroyOnLoad(gameObject());
}

void PlayerStateSnapshotService::Initialize(Game::GameManager* gameManager) {
    // Dropping the old subscription first means that binding the same manager twice still leaves
    // one handler, and so one snapshot for each action.
    Unbind();
    _gameManager = gameManager;
    const double now = Now();
    _sessionStartTime = now;
    _lastSnapshotTime = now;
    _lastUnlockTime = now;
    _isInitialized = true;
    _adsWatchedSession = 0;
    _customersServedSession = 0;
    if (_gameManager)
        _gameManager->ADD_GAME_PROGRESS() += {this, &PlayerStateSnapshotService::OnProgressAction};
}

void PlayerStateSnapshotService::Unbind() {
    if (_gameManager)
        _gameManager->ADD_GAME_PROGRESS() -= {this, &PlayerStateSnapshotService::OnProgressAction};
    _gameManager = nullptr;
}

void PlayerStateSnapshotService::OnDestroy() {
    Unbind();
}

void PlayerStateSnapshotService::OnApplicationQuit() {
    OnSessionEnd();
}

void PlayerStateSnapshotService::Update() {
    if (!_isInitialized || !_gameManager) return;
    // A world that went without ending its session is not read.
    if (States::GamePlayState::gameManager.lock().get() != _gameManager) {
        // The pointer is only cleared, without unsubscribing as Unbind does, because that would
        // touch a manager that may no longer exist.
        _gameManager = nullptr;
        return;
    }
    if (Now() - _lastSnapshotTime < SNAPSHOT_INTERVAL_SECONDS) return;
    LogSnapshot("periodic");
    // The next interval counts from this snapshot, so a stall of 200 seconds yields one periodic
    // snapshot and not three.
    _lastSnapshotTime = Now();
}

void PlayerStateSnapshotService::OnProgressAction(Platform::Vector3, int, ProgressActionType actionType,
                                                  std::string entityId) {
    _lastAction = ProgressActionTypeName(actionType);
    _lastActionEntity = entityId;
    // Set before logging, so an action's own snapshot reports about zero seconds since the last
    // action. The periodic timer is left alone and keeps its own schedule.
    _lastUnlockTime = Now();
    LogSnapshot("action");
}

void PlayerStateSnapshotService::OnAdWatched() {
    ++_adsWatchedSession;
    Platform::PlayerPrefs::SetInt(kTotalAdsWatchedKey,
                                  Platform::PlayerPrefs::GetInt(kTotalAdsWatchedKey, 0) + 1);
}

void PlayerStateSnapshotService::OnCustomerServed() {
    ++_customersServedSession;
}

void PlayerStateSnapshotService::OnSessionEnd() {
    if (!_isInitialized) return;
    // Must come before Unbind, since LogSnapshot sends nothing without a manager.
    LogSnapshot("session_end");
    // The world is being taken down: nothing may read it from here on.
    Unbind();
}

PlayerStateSnapshotService::LevelFigures PlayerStateSnapshotService::Gather(const Game::GameManager& gm) {
    LevelFigures f;
    for (const auto* area : gm.Areas)
        if (area && area->Model.IsPurchased && area->Number > f.CurrentArea) f.CurrentArea = area->Number;
    for (const auto* room : gm.Rooms) {
        if (!room || !room->Model.IsPurchased) continue;
        ++f.RoomsUnlocked;
        // Adds up levels and does not count rooms: purchased rooms at levels 0, 2 and 3 give 5.
        f.RoomsUpgraded += room->Model.Lvl;
        if (!room->Model.IsLocked && room->IsAvailable) ++f.IdleRooms;
        const auto* model = room->Room();
        // A purchased room that is locked still counts in the two totals above but adds no income.
        if (room->Model.IsLocked || !model) continue;
        const auto& config = model->Config();
        const int lvl = room->Model.Lvl;
        // Keeps the level a valid index into Lvls and the division below away from zero; a room
        // that fails is left out of the income only.
        if (config.Lvls.empty() || lvl < 0 || lvl >= static_cast<int>(config.Lvls.size()) ||
            config.StayDuration <= 0)
            continue;
        // Half of the full-occupancy income. A StayDuration of 20 and a fee of 15 give 3 * 15 *
        // 0.5 = 22.5. Each room is cut to a whole number before summing, so two such rooms add 44,
        // not 45.
        const float perMinute =
            (60.0f / config.StayDuration) * static_cast<float>(config.Lvls[lvl].EntranceFee) * 0.5f;
        f.IncomePerMinute += static_cast<int>(perMinute);
    }
    f.StaffCount = static_cast<int>(gm.Cleaners.size() + gm.Loaders.size());
    if (gm.ReceptionParking) f.PendingCustomers = gm.ReceptionParking->LineCar().Count();
    return f;
}

void PlayerStateSnapshotService::LogSnapshot(const std::string& trigger) {
    if (!_gameManager) return;
    // This also runs inside the progress event, so an exception let through here would reach the
    // game code that raised it.
    try {
        const auto& model = *_gameManager->Model;
        const auto figures = Gather(*_gameManager);
        const double now = Now();
        const double playSeconds =
            AnalyticsTimerService::IsInstanceValid() ? AnalyticsTimerService::Instance()->TotalTime() : 0.0;
        // Units differ between arguments: the session length goes out in whole seconds, the play
        // time in whole minutes, so 150 seconds of play are sent as 2.
        Brisko::Analytics::AnalyticsManager::LogPlayerStateSnapshot(
            static_cast<int>(now - _sessionStartTime), static_cast<int>(playSeconds / 60.0), model.Hotel,
            model.GetPrestigeResetTimes(model.Hotel), figures.CurrentArea,
            const_cast<Domain::GameModel&>(model).MoorvaleCash(), model.Gem, figures.IncomePerMinute,
            figures.RoomsUnlocked, figures.RoomsUpgraded, figures.StaffCount, _customersServedSession,
            figures.IdleRooms, figures.PendingCustomers, _lastAction, _lastActionEntity,
            static_cast<int>(now - _lastUnlockTime), _adsWatchedSession,
            Platform::PlayerPrefs::GetInt(kTotalAdsWatchedKey, 0), trigger);
    } catch (const std::exception& e) {
        Log::Error(std::string("[PlayerStateSnapshot] Error logging snapshot: ") + e.what());
    }
}

}  // namespace Game::Services
