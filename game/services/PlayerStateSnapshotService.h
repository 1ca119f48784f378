#pragma once
// Sends "player_state_snapshot": where the player stands in the current world. One every 60
// seconds of real time, one after each progress action, one when the world's play state ends
// (which also unbinds the world, so nothing reads a level that is being taken down).
#include <string>

#include "game/core/level/GameManager.h"
#include "kit/utils/SingletonMono.h"

namespace Game::Services {

class PlayerStateSnapshotService : public Dask::Utils::SingletonMono<PlayerStateSnapshotService> {
public:
    static constexpr double SNAPSHOT_INTERVAL_SECONDS = 60;
    static constexpr const char* kTotalAdsWatchedKey = "TotalAdsWatched";

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Quitting ends the world's session too: its last snapshot goes out while analytics still runs.
    void OnApplicationQuit() override;

    void Initialize(Game::GameManager* gameManager);
    void OnProgressAction(Platform::Vector3 position, int delta, ProgressActionType actionType,
                          std::string entityId);
    // A completed rewarded ad: counted for the session and in the device's running total.
    void OnAdWatched();
    void OnCustomerServed();
    void OnSessionEnd();
    void LogSnapshot(const std::string& trigger);

    bool IsRunning() const { return _gameManager != nullptr; }
    int CustomersServedSession() const { return _customersServedSession; }
    int AdsWatchedSession() const { return _adsWatchedSession; }

    // The level's figures that the snapshot reports, gathered in one pass.
    struct LevelFigures {
        int CurrentArea = 1;
        int IncomePerMinute = 0;
        int RoomsUnlocked = 0;
        int RoomsUpgraded = 0;
        int StaffCount = 0;
        int IdleRooms = 0;
        int PendingCustomers = 0;
    };
    static LevelFigures Gather(const Game::GameManager& gameManager);

private:
    double Now() const;
    void Unbind();

    double _sessionStartTime = 0;
    double _lastSnapshotTime = 0;
    double _lastUnlockTime = 0;
    int _adsWatchedSession = 0;
    int _customersServedSession = 0;
    std::string _lastAction;
    std::string _lastActionEntity;
    Game::GameManager* _gameManager = nullptr;
    int _progressHandler = 0;
    bool _isInitialized = false;
};

}  // namespace Game::Services
