#include "game/account/PlayerDataManager.h"

#include "kit/LocalPlayerData/LocalPlayerData.h"
#include "kit/LocalPlayerData/QuestCenter.h"
#include "kit/LocalPlayerData/SyncManchine.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"

namespace Game::Account {

using Platform::Async::Task;

REGISTER_COMPONENT(PlayerDataManager);

void PlayerDataManager::Awake() {
    ManualSingletonMono::Awake();
    if (IsInstanceValid() && Instance() == this) PlayerGeneralData::SaveOwner = this;
}

void PlayerDataManager::OnDestroy() {
    if (PlayerGeneralData::SaveOwner == this) PlayerGeneralData::SaveOwner = nullptr;
    ManualSingletonMono::OnDestroy();
}

void PlayerDataManager::Init(Platform::MonoBehaviour* gameStartBehaviour) {
    _gameStartBehaviour = Platform::Handle<Platform::MonoBehaviour>(gameStartBehaviour);
}

void PlayerDataManager::Clear() { Brisko::LocalPlayerData::QuestCenter::ClearAll(); }

Task<void> PlayerDataManager::Setup() {
    const Platform::Handle<PlayerDataManager> self(this);
    Clear();
    co_await Brisko::LocalPlayerData::LocalPlayerData::Init({});
    if (!self.Get()) co_return;
    // The local owner keeps the new save alive through its load even if a later set-up
    // replaces it meanwhile.
    auto general = std::make_shared<PlayerGeneralData>();
    GeneralData = general;
    co_await general->Load();
}

Task<void> PlayerDataManager::HandleLoginDeferred() { co_return; }

void PlayerDataManager::Update() {
    _saveTimer += Platform::Time::deltaTime();
    if (_saveTimer > _saveTimerInterval) {
        _saveTimer = 0;
        if (LockSave) {
            TriggerSave = false;
        } else if (TriggerSave) {
            TriggerSave = false;
            if (GeneralData) GeneralData->HandleSavePlayerPref();
        }
    }
    _saveTimerFile += Platform::Time::deltaTime();
    if (_saveTimerFile > _saveTimerFileInterval) {
        _saveTimerFile = 0;
        if (!LockSave && GeneralData) GeneralData->HandleSaveFile().Forget();
    }
}

Task<void> PlayerDataManager::SaveOnLeave() {
    const Platform::Handle<PlayerDataManager> self(this);
    if (!LockSave && GeneralData) {
        std::shared_ptr<PlayerGeneralData> general = GeneralData;
        co_await general->HandleSaveFile();
    }
    if (self.Get() && StartSync) {
        StartSync();
    } else {
        Brisko::LocalPlayerData::SyncManchine::Sync().Forget();
    }
}

void PlayerDataManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveOnLeave().Forget();
}

void PlayerDataManager::OnApplicationPause(bool paused) {
    if (paused) SaveOnLeave().Forget();
}

void PlayerDataManager::OnApplicationQuit() {
    SaveOnLeave().Forget();
    ManualSingletonMono::OnApplicationQuit();
}

}  // namespace Game::Account
