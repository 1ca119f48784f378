#pragma once
// The owner of the player's saved data on the device: holds the typed save, the mail model and
// the server's storage record, sets up the local player store, flushes the key-value store once a
// second while writes are pending, writes the save file every 300 seconds and whenever the app
// pauses, loses focus or quits, and holds the save lock while a sign-in replaces the local data.
// It also signs the player in, reconciles the device's data with the cloud copy, and applies the
// grants that the game's web functions answer with.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/account/Modifiers.h"
#include "game/account/PlayerGeneralData.h"
#include "game/core/records/StorageServerModel.h"
#include "game/progression/PlayerMail.h"
#include "kit/backend/AzureHostVersion.h"
#include "kit/playerdata/PlayFabAccountModel.h"
#include "kit/playerdata/PlayerInterface.h"
#include "kit/utils/ManualSingletonMono.h"
#include "platform/async/Task.h"
#include "platform/backend/BackendTypes.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"

namespace Game::Account {

using Brisko::LocalPlayerData::LoginType;
enum class LoginStatus { Success = 0, Error = 1, DeleteAccount = 2 };
const char* NameOf(LoginType type);

class PlayerDataManager : public Dask::Utils::ManualSingletonMono<PlayerDataManager>, public ISaveOwner {
public:
    // Between two sign-in attempts after the player closed the offline warning.
    static constexpr int kLoginRetryDelayMs = 15000;
    // The bound of a cloud-data read: a backend that does not answer must not hold the sign-in.
    static constexpr int kCloudReadTimeoutMs = 5000;
    // The models a sign-in sends in full and takes from another account's cloud copy.
    static constexpr const char* kCurrencyKey = "Currency";
    static constexpr const char* kStatisticKey = "Statistic";

    PlayerDataManager();

    // Configures the Google sign-in, the request version and the host table, and keeps the
    // start-up object (its context reaches the game state manager).
    void Init(Platform::MonoBehaviour* gameStartBehaviour);
    // Empties the quest center, loads the local player store and a new typed save.
    Platform::Async::Task<void> Setup();

    // The start-up sign-in, run in the background: it belongs to no level or state, so it is not
    // cancelled when the state that started it ends.
    Platform::Async::Task<void> HandleLoginDeferred();
    Platform::Async::Task<void> HandleLogin();
    Platform::Async::Task<LoginStatus> TryAutoLogin();
    Platform::Async::Task<LoginStatus> LoginCurrentAccount();
    Platform::Async::Task<LoginStatus> LoginWithCustomId(std::string customId = {});
    Platform::Async::Task<LoginStatus> LoginWithEmailPass();
    Platform::Async::Task<LoginStatus> LoginWithGoogle();
    Platform::Async::Task<LoginStatus> LoginWithFacebook();
    // Binds the device's data to the signed-in account (none: the sign-in failed).
    Platform::Async::Task<LoginStatus> Login(std::optional<Platform::Backend::LoginResult> loginResult,
                                             LoginType loginType, std::string customId, std::string email,
                                             std::string pass);
    std::vector<Brisko::LocalPlayerData::PlayerInterface*> GetLstSyncModelWhenLogin();
    void ReloadLevelState();
    Platform::Async::Task<bool> DeleteAccount();
    Platform::Async::Task<void> Logout(bool reload);

    // Applies a grant record of a web function's answer; reason names the call.
    void UpdateModifiers(const std::optional<nlohmann::json>& modifiers, const std::string& reason);
    void UpdateModifiers(const Orl::Modifiers& modifiers, const std::string& reason);

    static Platform::Backend::CombinedInfoRequest GenRequestParams();
    static bool IsDeletedAccount(const Platform::Backend::LoginResult& result, const std::string& titleId);

    bool IsLockSave() const override { return LockSave; }
    void SetTriggerSave() override { TriggerSave = true; }
    PlayerGeneralData* GetGeneralData() override { return GeneralData.get(); }

    // None until the first set-up; replaced by every set-up.
    std::shared_ptr<PlayerGeneralData> GeneralData;
    std::shared_ptr<Progression::PlayerMail> Mail;
    Orl::StorageServerModel Storage;
    bool TriggerSave = false;
    bool LockSave = false;
    bool NeedReloadGame = false;
    // A device that has never signed in signs in with its own custom id at start-up.
    bool SignInNewDevice = true;

    // Starts one send of the sync machine without waiting (tests count the starts instead).
    std::function<void()> StartSync;
    // What has no home in this build yet: the removal of ads, the wallet's data, leaving the game
    // after a deleted account. Unset hooks are logged.
    std::function<void()> GrantNoAds;
    std::function<void(const nlohmann::json&)> UpdateWalletData;
    std::function<void()> QuitApplication;
    // Replaces the level reload (tests).
    std::function<void()> ReloadLevel;

    void SetHostVersion(std::shared_ptr<Orl::OrlAzureHostVersion> hostVersion) {
        _hostVersion = std::move(hostVersion);
    }
    Platform::MonoBehaviour* GameStartBehaviour() const { return _gameStartBehaviour.Get(); }
    float SaveTimer() const { return _saveTimer; }
    float SaveTimerFile() const { return _saveTimerFile; }
    bool IsRetryingLogin() const { return _retryingLogin; }

    void VisitFields(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Clear();
    Platform::Async::Task<void> SaveOnLeave();
    Platform::Async::Task<void> RunDeferredLogin();
    Platform::Async::Task<LoginStatus> LoginWithCustomIdForSync();
    Platform::Async::Task<LoginStatus> LoginForRetry();
    Platform::Async::Task<LoginStatus> ShowLoginErrorMessageBox();
    Platform::Async::Task<void> SyncDataModel();
    // Reads another account's cloud models and puts them in place of the local data; false (the
    // local data untouched) when they could not be read or written.
    Platform::Async::Task<bool> AdoptCloudData(std::string playFabId, LoginType loginType,
                                               std::string customId, std::string email, std::string pass);
    void ShowDeleteAccountThanks();
    void UpdateGameDataModifiers(const Orl::Modifiers& modifiers);

    std::shared_ptr<Orl::OrlAzureHostVersion> _hostVersion;
    std::string _webClientId;
    Platform::Handle<Platform::MonoBehaviour> _gameStartBehaviour;
    float _saveTimer = 0;
    const float _saveTimerInterval = 1.0f;
    float _saveTimerFile = 0;
    const float _saveTimerFileInterval = 300.0f;
    bool _retryingLogin = false;
};

}  // namespace Game::Account
