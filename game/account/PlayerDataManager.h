#pragma once
// The owner of the player's saved data on the device: holds the typed save, sets up the local
// player store, flushes the key-value store once a second while writes are pending, writes the
// save file every 300 seconds and whenever the app pauses, loses focus or quits, and holds the
// save lock that sign-in, account deletion and wallet log-out raise.
#include <functional>
#include <memory>

#include "game/account/PlayerGeneralData.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Account {

class PlayerDataManager : public Dask::Utils::ManualSingletonMono<PlayerDataManager>, public ISaveOwner {
public:
    PlayerDataManager() = default;

    // Keeps the start-up object (its context reaches the game state manager).
    void Init(Platform::MonoBehaviour* gameStartBehaviour);
    // Empties the quest center, loads the local player store and a new typed save.
    Platform::Async::Task<void> Setup();
    // The sign-in run after start-up without being waited for. Sign-in is not wired in yet, so
    // it completes at once.
    Platform::Async::Task<void> HandleLoginDeferred();

    bool IsLockSave() const override { return LockSave; }
    void SetTriggerSave() override { TriggerSave = true; }
    PlayerGeneralData* GetGeneralData() override { return GeneralData.get(); }

    // None until the first set-up; replaced by every set-up.
    std::shared_ptr<PlayerGeneralData> GeneralData;
    bool TriggerSave = false;
    bool LockSave = false;
    bool NeedReloadGame = false;

    // Starts one send of the sync machine without waiting (tests count the starts instead).
    std::function<void()> StartSync;

    Platform::MonoBehaviour* GameStartBehaviour() const { return _gameStartBehaviour.Get(); }
    float SaveTimer() const { return _saveTimer; }
    float SaveTimerFile() const { return _saveTimerFile; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Clear();
    // Writes the save file (unless locked), then starts a sync send.
    Platform::Async::Task<void> SaveOnLeave();

    Platform::Handle<Platform::MonoBehaviour> _gameStartBehaviour;
    float _saveTimer = 0;
    const float _saveTimerInterval = 1.0f;
    float _saveTimerFile = 0;
    const float _saveTimerFileInterval = 300.0f;
};

}  // namespace Game::Account
