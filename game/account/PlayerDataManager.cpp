/*
 * Signs the player in, decides whether the local or the cloud saves survive, applies grants from
 * the backend to the game model and writes the saves on timers and when the app is left. Every
 * sign-in route fetches a login result in its own way and hands it to Login, which compares the
 * account with the stored one and then keeps, adopts or re-labels the local data. While Login
 * works it holds LockSave and LockSync, and the timers in Update and the save on leaving respect
 * LockSave. The methods are coroutines on an object that may be destroyed while they wait, so they
 * keep a handle to it and test that after a wait before touching members again. Setup replaces the
 * general data and mail holders, so code that needs one across a wait takes its own shared pointer
 * first.
 */
#include "game/account/PlayerDataManager.h"

#include <climits>

#include "game/account/CloudFunctionRecords.h"
#include "game/account/CustomIdLoginUtils.h"
#include "game/account/EmailLoginUtils.h"
#include "game/account/FacebookSignInUtils.h"
#include "game/account/GoogleSignInUtils.h"
#include "game/account/LoginCompletion.h"
#include "game/core/level/GameManager.h"
#include "game/core/model/GameModel.h"
#include "game/core/util/OrlUtil.h"
#include "game/startup/GameStartBehaviour.h"
#include "game/states/GameLoadLevelState.h"
#include "game/states/GamePlayState.h"
#include "game/states/GameStateManager.h"
#include "game/ui/account/UIDeleteAccountThanksPopup.h"
#include "kit/analytics/AnalyticsManager.h"
#include "kit/backend/APIManager.h"
#include "kit/backend/APIManagerWrapper.h"
#include "kit/backend/GoogleSignInConfig.h"
#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/playerdata/LocalPlayerData.h"
#include "kit/playerdata/PlayerCurrencies.h"
#include "kit/playerdata/PlayerStatistics.h"
#include "kit/playerdata/QuestCenter.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIManager.h"
#include "platform/async/Awaitables.h"
#include "platform/async/CancellationToken.h"
#include "platform/backend/IHostedBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/RunSummary.h"
#include "platform/engine/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SaveFileSystem.h"
#include "platform/text/BoundedJson.h"

namespace Game::Account {

using Brisko::LocalPlayerData::LocalPlayerData;
using Brisko::LocalPlayerData::SyncManchine;
using Brisko::PlayFabAPI::APIManager;
using Platform::Async::Task;
using namespace Platform::Backend;

REGISTER_COMPONENT(PlayerDataManager);

// The names are for the log lines here. The switch has no default, so the return after it is
// reached just by a value outside the enum.
const char* NameOf(LoginType type) {
    switch (type) {
        case LoginType::None:
            return "None";
        case LoginType::CustomId:
            return "CustomId";
        case LoginType::Apple:
            return "Apple";
        case LoginType::Google:
            return "Google";
        case LoginType::Email:
            return "Email";
        case LoginType::Facebook:
            return "Facebook";
    }
    return "None";
}

namespace {

// Lowers the save and sync locks when a sign-in ends, however it ends.
class LoginLocks {
public:
    // Taking the locks in the constructor ties them to the scope of Login, so an early return or
    // an exception cannot leave saving switched off.
    explicit LoginLocks(PlayerDataManager* owner) : _owner(owner) {
        owner->LockSave = true;
        SyncManchine::LockSync = true;
    }
    ~LoginLocks() { Release(); }
    LoginLocks(const LoginLocks&) = delete;
    LoginLocks& operator=(const LoginLocks&) = delete;
    void Release() {
        // Release works once per object. Login lowers the locks early before it shows the offline
        // warning, and the retries behind that warning raise them again through their own
        // LoginLocks; without this flag the outer destructor could lower locks that a newer
        // sign-in holds.
        if (_released) return;
        _released = true;
        // The sync lock is static and is lowered even when the manager is gone; the save lock is a
        // member and needs the handle test.
        if (auto* o = _owner.Get()) o->LockSave = false;
        SyncManchine::LockSync = false;
    }

private:
    Platform::Handle<PlayerDataManager> _owner;
    bool _released = false;
};

// The largest 32-bit value an amount or a world number can be used as.
int32_t Clamp32(int64_t v) {
    // Just the upper end is capped, since the callers pass values they have already found to be
    // above zero.
    return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

// Accepts a text only when the whole of it is a number that fits an int: "12" gives 12, while
// "12a" gives 0 because parsing stops after two of three characters. Empty text makes stoll throw
// and gives 0, and "3000000000" gives 0 as too large. Callers therefore treat 0 as no usable id.
int ParseIdOrZero(const std::string& text) {
    try {
        size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used != text.size() || v < INT_MIN || v > INT_MAX) return 0;
        return static_cast<int>(v);
    } catch (...) {
        return 0;
    }
}

// The id part of an item code ("Skin_3"-style codes or table codes).
int ItemIdFromCode(const std::string& code) {
    return ParseIdOrZero(Orl::OrlUtil::GetItemTypeIdFromCode(code).second);
}

}  // namespace

PlayerDataManager::PlayerDataManager() = default;

void PlayerDataManager::VisitFields(Platform::FieldVisitor& v) {
    v.Field("_webClientId", _webClientId);
}

void PlayerDataManager::Awake() {
    ManualSingletonMono::Awake();
    // A duplicate that loses the singleton contest must not become the save owner, so the
    // registration waits until this object is known to be the instance.
    if (IsInstanceValid() && Instance() == this) {
        PlayerGeneralData::SaveOwner = this;
    }
}

void PlayerDataManager::OnDestroy() {
    // Clears the pointer just when it is still this object's, so destroying a duplicate leaves the
    // real owner registered.
    if (PlayerGeneralData::SaveOwner == this) PlayerGeneralData::SaveOwner = nullptr;
    ManualSingletonMono::OnDestroy();
}

void PlayerDataManager::Init(Platform::MonoBehaviour* gameStartBehaviour) {
    Brisko::PlayFabAPI::GoogleSignInConfig::ConfigWebClientId(_webClientId);
    // An empty id is not passed on here, so whatever the sign-in helper was configured with before
    // stays in force.
    if (!_webClientId.empty()) Orl::GoogleSignInUtils::ConfigWebClientId(_webClientId);
    // Without an editor-set table the one the backend services installed at start stays in use.
    if (_hostVersion) {
        Brisko::PlayFabAPI::APIRequest::Version = std::string(Orl::ToString(_hostVersion->CurrentVersion));
        APIManager::AzureHost = _hostVersion;
    }
    _gameStartBehaviour = Platform::Handle<Platform::MonoBehaviour>(gameStartBehaviour);
}

void PlayerDataManager::Clear() {
    Brisko::LocalPlayerData::QuestCenter::ClearAll();
}

// Rebuilds the in-memory player data from what is stored on the device. Login runs it after the
// account record is written, and SyncDataModel after the synced models are on disk; run earlier,
// it would load the old state.
Task<void> PlayerDataManager::Setup() {
    const Platform::Handle<PlayerDataManager> self(this);
    Clear();
    co_await LocalPlayerData::Init({});
    if (!self.Get()) co_return;
    // The local owner keeps the new save alive through its load even if a later set-up
    // replaces it meanwhile.
    auto general = std::make_shared<PlayerGeneralData>();
    // The new holder is visible to others before its load has finished; code that needs the loaded
    // values has to wait for Setup to end. Nothing of this object is used after the last wait, so
    // no handle test follows it.
    GeneralData = general;
    Mail = std::make_shared<Progression::PlayerMail>();
    co_await general->Load();
}

// ---- sign-in -----------------------------------------------------------------------------------

CombinedInfoRequest PlayerDataManager::GenRequestParams() {
    // Asks for everything Login decides on within the one sign-in answer. The tags are needed by
    // IsDeletedAccount, and the GeneralData key is requested so that Login can see whether the
    // account has cloud data; AdoptCloudData reads the full set of models later.
    CombinedInfoRequest r;
    r.GetPlayerProfile = true;
    r.GetPlayerStatistics = true;
    r.GetTitleData = true;
    r.GetUserAccountInfo = true;
    r.GetUserReadOnlyData = true;
    r.UserReadOnlyDataKeys = {NameOf(OrlDataModelKey::GeneralData)};
    r.ProfileConstraints.ShowTags = true;
    r.ProfileConstraints.ShowDisplayName = true;
    return r;
}

// A deleted account is recognised by a profile tag built from the title id: for a title "AB12" the
// tag is "title.AB12.Deleted", compared as a whole. A result without a profile counts as not
// deleted.
bool PlayerDataManager::IsDeletedAccount(const LoginResult& result, const std::string& titleId) {
    const auto& profile = result.InfoResultPayload.PlayerProfile;
    if (!profile) return false;
    const std::string tag = "title." + titleId + ".Deleted";
    for (const auto& t : profile->Tags)
        if (t.TagValue == tag) return true;
    return false;
}

Task<void> PlayerDataManager::HandleLoginDeferred() {
    // The sign-in is started under the empty token in place of the caller's current one, so
    // cancelling the caller's work is not meant to stop it. The scope ends with this call, which
    // is why the work itself sits in a separate coroutine.
    Platform::Async::CancellationToken::Use detached(Platform::Async::CancellationToken::None());
    return RunDeferredLogin();
}

Task<void> PlayerDataManager::RunDeferredLogin() {
    const Platform::Handle<PlayerDataManager> self(this);
    // Exceptions end here as a log line, so a failed background sign-in leaves the game running on
    // local data.
    try {
        LoginStatus status = co_await TryAutoLogin();
        if (!self.Get()) co_return;
        if (status == LoginStatus::Error) {
            // TryAutoLogin has no route for Apple and answers Error at once, so an Apple account
            // gets to its sign-in through this fallback. LoginWithCustomIdForSync keeps the stored
            // login type, so the account is still recorded as Apple afterwards.
            if (LocalPlayerData::GetLoginType() == LoginType::Apple) {
                Log::Info("[PlayerDataManager] Apple auto login failed, falling back to CustomId for sync");
                status = co_await LoginWithCustomIdForSync();
                if (!self.Get()) co_return;
            } else {
                Log::Warning("[PlayerDataManager] Deferred login failed. Playing with local data.");
                co_return;
            }
        }
        switch (status) {
            case LoginStatus::Success:
                // Login sets this flag when it has replaced the local saves by cloud ones. The
                // running level was built from the old saves and has to be loaded again.
                if (NeedReloadGame) {
                    Log::Info("[PlayerDataManager] Cloud data differs from local. Reloading game...");
                    ReloadLevelState();
                }
                break;
            case LoginStatus::Error:
                Log::Warning("[PlayerDataManager] Deferred login failed. Playing with local data.");
                break;
            case LoginStatus::DeleteAccount:
                ShowDeleteAccountThanks();
                break;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("[PlayerDataManager] Deferred login exception: ") + e.what());
    }
}

Task<void> PlayerDataManager::HandleLogin() {
    const Platform::Handle<PlayerDataManager> self(this);
    // Unlike the deferred route this one may open a browser, and it does not reload the level:
    // NeedReloadGame stays as Login left it.
    const LoginStatus status = co_await LoginCurrentAccount();
    if (status == LoginStatus::DeleteAccount && self.Get()) ShowDeleteAccountThanks();
}

void PlayerDataManager::ShowDeleteAccountThanks() {
    using Dask::Localization::TextLocalizer;
    // The handle is tested before the captured pointer is used, because the player may close the
    // popup after this object is gone; the application then quits directly.
    std::function<void()> quit = [this, self = Platform::Handle<PlayerDataManager>(this)] {
        if (self.Get() && QuitApplication) {
            QuitApplication();
        } else {
            Platform::Application::Quit();
        }
    };
    // The thanks popup when the game has one; it quits only when the player closes it.
    if (Dask::UI::UIManager::HasPopupInDatabase("DeleteAccountThanks")) {
        auto param = std::make_shared<UIDeleteAccountThanksPopup::Param>();
        // The callback is copied, not moved, because the message box below still needs it when
        // ShowPopup reports that the popup could not be shown.
        param->Callback = quit;
        if (Dask::UI::UIManager::ShowPopup("DeleteAccountThanks", param)) return;
    }
    Dask::UI::UIManager::ShowMessageBox({Dask::UI::MessageBoxType::OK, TextLocalizer::GetString("txtWarning"),
                                         TextLocalizer::GetString("txtDeleteAccountThanks"),
                                         std::move(quit)});
}

// Picks a sign-in that needs no action from the player. Google accounts go through the device's
// custom id, e-mail accounts need both a stored address and a stored password, and a device
// without an account signs in just when SignInNewDevice is set. Other cases, Apple and Facebook
// among them, give Error without contacting the backend.
Task<LoginStatus> PlayerDataManager::TryAutoLogin() {
    const LoginType type = LocalPlayerData::GetLoginType();
    Log::Info(std::string("[PlayerDataManager] TryAutoLogin with loginType: ") + NameOf(type));
    switch (type) {
        case LoginType::CustomId:
            return LoginWithCustomId();
        case LoginType::Google:
            Log::Info(
                "[PlayerDataManager] Google auto login not supported on Android CredentialManager, using "
                "CustomId for sync");
            return LoginWithCustomIdForSync();
        case LoginType::Email:
            if (!LocalPlayerData::GetEmail().empty() && !LocalPlayerData::GetPassword().empty())
                return LoginWithEmailPass();
            break;
        case LoginType::None:
            if (SignInNewDevice) return LoginWithCustomId();
            break;
        default:
            break;
    }
    Log::Info(std::string("[PlayerDataManager] Auto login not available for loginType: ") + NameOf(type));
    return Task<LoginStatus>::FromResult(LoginStatus::Error);
}

// Uses the provider of the stored account, with a browser if that provider needs one. None,
// CustomId and Apple all fall to the custom id, which Login then records as the login type.
Task<LoginStatus> PlayerDataManager::LoginCurrentAccount() {
    switch (LocalPlayerData::GetLoginType()) {
        case LoginType::Google:
            return LoginWithGoogle();
        case LoginType::Email:
            return LoginWithEmailPass();
        case LoginType::Facebook:
            return LoginWithFacebook();
        default:
            return LoginWithCustomId();
    }
}

namespace {
// Every event after a sign-in belongs to the backend's player id.
void SetAnalyticsUser(LoginStatus status) {
    // After a failed sign-in the current id may belong to no account or to an earlier one, so the
    // user property is left alone.
    if (status != LoginStatus::Success) return;
    Log::Info("[PlayerDataManager] signed in");
    const std::string id = APIManager::CurrentPlayFabId();
    if (!id.empty())
        Brisko::Analytics::AnalyticsManager::SetUserProperty(Brisko::Analytics::UserProperty::pfid, id);
}
}  // namespace

// Records the account as a CustomId account whatever type was stored before;
// LoginWithCustomIdForSync is the variant that preserves the type. An empty argument means the
// device's generated id.
Task<LoginStatus> PlayerDataManager::LoginWithCustomId(std::string customId) {
    const Platform::Handle<PlayerDataManager> self(this);
    const std::string id = customId.empty() ? Orl::CustomIdLoginUtils::GenCustomId() : customId;
    auto result = co_await Orl::CustomIdLoginUtils::LoginOrLink(id, GenRequestParams(), false);
    if (!self.Get()) co_return LoginStatus::Error;
    const LoginStatus status = co_await Login(std::move(result), LoginType::CustomId, id, {}, {});
    SetAnalyticsUser(status);
    co_return status;
}

Task<LoginStatus> PlayerDataManager::LoginWithCustomIdForSync() {
    const Platform::Handle<PlayerDataManager> self(this);
    const std::string id = Orl::CustomIdLoginUtils::GenCustomId();
    // The type is read before the wait, so the account is recorded with the provider it had when
    // this sign-in began.
    const LoginType type = LocalPlayerData::GetLoginType();
    auto result = co_await Orl::CustomIdLoginUtils::LoginOrLink(id, GenRequestParams(), false);
    if (!self.Get()) co_return LoginStatus::Error;
    const LoginStatus status = co_await Login(std::move(result), type, id, {}, {});
    SetAnalyticsUser(status);
    co_return status;
}

Task<LoginStatus> PlayerDataManager::LoginWithEmailPass() {
    const Platform::Handle<PlayerDataManager> self(this);
    const std::string email = LocalPlayerData::GetEmail();
    const std::string pass = LocalPlayerData::GetPassword();
    auto result = co_await Orl::EmailLoginUtils::LoginEmail(email, pass, GenRequestParams());
    if (!self.Get()) co_return LoginStatus::Error;
    const LoginStatus status = co_await Login(std::move(result), LoginType::Email, {}, email, pass);
    SetAnalyticsUser(status);
    co_return status;
}

// A browser sign-in that ended without a result (cancelled, timed out, refused) has said why
// already; it ends here without the offline warning, whose retries would open the browser again
// and again. The popup lets the player try once more.
Task<LoginStatus> PlayerDataManager::LoginWithGoogle() {
    const Platform::Handle<PlayerDataManager> self(this);
    auto result = co_await Orl::GoogleSignInUtils::LoginOrLink(GenRequestParams());
    if (!self.Get()) co_return LoginStatus::Error;
    if (!result) {
        Log::Warning("[PlayerDataManager] Google sign-in ended without a result");
        co_return LoginStatus::Error;
    }
    const LoginStatus status = co_await Login(std::move(result), LoginType::Google, {}, {}, {});
    SetAnalyticsUser(status);
    co_return status;
}

Task<LoginStatus> PlayerDataManager::LoginWithFacebook() {
    const Platform::Handle<PlayerDataManager> self(this);
    auto result = co_await Orl::FacebookSignInUtils::LoginOrLink(GenRequestParams());
    if (!self.Get()) co_return LoginStatus::Error;
    if (!result) {
        Log::Warning("[PlayerDataManager] Facebook sign-in ended without a result");
        co_return LoginStatus::Error;
    }
    const LoginStatus status = co_await Login(std::move(result), LoginType::Facebook, {}, {}, {});
    SetAnalyticsUser(status);
    co_return status;
}

Task<LoginStatus> PlayerDataManager::LoginForRetry() {
    // Background retries never open a browser: accounts of the browser providers sign in with the
    // device's custom id, as at start-up.
    const LoginType type = LocalPlayerData::GetLoginType();
    if (type == LoginType::Google || type == LoginType::Facebook) return LoginWithCustomIdForSync();
    return LoginCurrentAccount();
}

// The common end of every sign-in route. No result leads to the offline warning and its retries, a
// deleted account stops before anything is stored, and otherwise one of three branches settles the
// local data before the sync. The strings are taken by value because a coroutine outlives the
// expressions its caller passed in.
Task<LoginStatus> PlayerDataManager::Login(std::optional<LoginResult> loginResult, LoginType loginType,
                                           std::string customId, std::string email, std::string pass) {
    const Platform::Handle<PlayerDataManager> self(this);
    LoginLocks locks(this);
    NeedReloadGame = false;
    if (!loginResult) {
        // The player may take their time over the warning: nothing waits for them with the locks up.
        locks.Release();
        // The outcome of the background retries becomes the outcome of this call, so a caller can
        // wait here for as long as the device is offline and then still receive Success or
        // DeleteAccount.
        co_return co_await ShowLoginErrorMessageBox();
    }
    const std::string newId = loginResult->PlayFabId;
    // The session is set before the branches below because the cloud read in AdoptCloudData goes
    // through the backend as this player.
    APIManager::SetLoginData(newId, loginResult->SessionTicket, *loginResult);
    auto* backend = APIManager::Backend();
    if (IsDeletedAccount(*loginResult, backend ? backend->TitleId() : std::string())) {
        if (loginType == LoginType::Google) Orl::GoogleSignInUtils::SignOut();
        co_return LoginStatus::DeleteAccount;
    }

    // The stored id has to be read before SetAccountInfoAsync overwrites it; afterwards the
    // comparison below would hold for any account.
    const std::string cachedId = LocalPlayerData::GetPlayFabId();
    const auto& readOnly = loginResult->InfoResultPayload.UserReadOnlyData;
    // Just the presence of the key is tested here; whether its content can be read is checked by
    // AdoptCloudData before any local data is given up.
    const bool cloudData = readOnly && readOnly->count(NameOf(OrlDataModelKey::GeneralData)) > 0;
    // With "A" stored and "A" signed in, the local data stays and the account record is refreshed.
    // With "A" or nothing stored and "B" signed in, cloud data of "B" replaces the local data; if
    // "B" has none, the local saves stay and are set up again under "B".
    if (!cachedId.empty() && cachedId == newId) {
        co_await LocalPlayerData::SetAccountInfoAsync(newId, loginType, customId, email, pass);
        NeedReloadGame = false;
    } else if (cloudData) {
        const bool adopted = co_await AdoptCloudData(newId, loginType, customId, email, pass);
        if (!self.Get()) co_return LoginStatus::Error;
        if (!adopted) {
            // The device keeps its data and its account; the other account stays signed out here.
            APIManager::SetLoginData("", "", LoginResult{});
            co_return LoginStatus::Error;
        }
        NeedReloadGame = true;
        Log::Info("[PlayerDataManager] Account has cloud data, NeedReloadGame=true (cachedPlayFabId=" +
                  cachedId + ", newPlayFabId=" + newId + ")");
    } else {
        co_await LocalPlayerData::SetAccountInfoAsync(newId, loginType, customId, email, pass);
        if (!self.Get()) co_return LoginStatus::Error;
        co_await Setup();
        NeedReloadGame = false;
    }
    if (!self.Get()) co_return LoginStatus::Error;
    // The sync runs while the locks are still up, so the timers in Update cannot write the old
    // in-memory model over the files that the sync is replacing. The locks fall when this
    // coroutine returns.
    co_await SyncDataModel();
    SyncManchine::RunSyncLoop();
    Platform::RunSummary::Set("player", newId);
    co_return LoginStatus::Success;
}

// Replaces the local saves by the account's cloud models and returns true once that is done. Up to
// the clearing of the files each refusal returns false with the local data in place, and Login
// then drops the new session. The steps must keep this order, since a check moved behind the
// clearing could no longer save anything.
Task<bool> PlayerDataManager::AdoptCloudData(std::string playFabId, LoginType loginType, std::string customId,
                                             std::string email, std::string pass) {
    const Platform::Handle<PlayerDataManager> self(this);
    // 1. Read the cloud copies while the local data is still whole.
    auto backend = APIManager::SharedBackend();
    // GeneralData must stay last in this list: the models are collected in this order, and the
    // check further down looks for it at the end of the collected ones.
    const std::vector<std::string> keys = {kCurrencyKey, kStatisticKey, NameOf(OrlDataModelKey::GeneralData)};
    auto rec = co_await Orl::detail::RunBounded<UserDataMap>(
        [&](ResultCallback<UserDataMap> ok, ErrorCallback err) {
            if (!backend) throw std::runtime_error("no hosted backend");
            backend->GetUserReadOnlyData(keys, std::move(ok), std::move(err));
        },
        kCloudReadTimeoutMs);
    if (!self.Get()) co_return false;
    // An error answer and a time-out both arrive as a missing result; the error field tells them
    // apart for the log.
    if (!rec->result) {
        Log::Error(std::string("[PlayerDataManager] the cloud data could not be read") +
                   (rec->error ? ": " + rec->error->Report() : ": no answer") + "; keeping the local data");
        co_return false;
    }
    std::vector<std::pair<std::string, nlohmann::json>> models;
    for (const auto& key : keys) {
        auto it = rec->result->find(key);
        // An account may lack the currency or the statistics model; that is no reason to refuse. A
        // missing GeneralData is caught after the loop.
        if (it == rec->result->end()) continue;
        auto j = Platform::BoundedJson::Parse(it->second.Value);
        bool readable = !j.is_discarded() && j.is_object();
        if (readable && key == NameOf(OrlDataModelKey::GeneralData)) {
            // A trial read whose result is thrown away: the general data must be loadable by its
            // own model, not merely be valid JSON, before the local copy is deleted for it.
            try {
                (void)GeneralDataModel::FromJson(j);
            } catch (const std::exception&) {
                readable = false;
            }
        }
        if (!readable) {
            Log::Error("[PlayerDataManager] the cloud model " + key +
                       " is unreadable; keeping the local data");
            co_return false;
        }
        models.emplace_back(key, std::move(j));
    }
    // Tests the last collected model because of the key order above. If just currency and
    // statistics came back, the last entry is the statistics and the data is refused.
    if (models.empty() || models.back().first != NameOf(OrlDataModelKey::GeneralData)) {
        Log::Error("[PlayerDataManager] the cloud data has no GeneralData; keeping the local data");
        co_return false;
    }

    // 2. Stage the cloud models beside the local ones: a full disk fails here, with nothing lost.
    auto& files = Platform::SaveFileSystem::Shared();
    files.Flush();
    for (const auto& [key, value] : models) {
        // The prefix keeps the staged copies apart from the local files, so a failure halfway
        // through leaves the local ones untouched.
        if (!files.SaveNow("Incoming" + key, value)) {
            Log::Error("[PlayerDataManager] the cloud model " + key +
                       " could not be written; keeping the local data");
            co_return false;
        }
    }
    // 3. Replace the local data in one go, with nothing in between: the files first, then the
    // key-value store, which the next load fills from the typed save in the files.
    files.ClearAllNow();
    bool written = true;
    // The save stands before the flag in the condition so that each model is still written after
    // an earlier one failed; the other way round, the first failure would skip the rest.
    for (const auto& [key, value] : models) written = files.SaveNow(key, value) && written;
    Platform::PlayerPrefs::DeleteAll();
    Platform::PlayerPrefs::Save();
    SyncManchine::ClearAll();
    if (!written) Log::Error("[PlayerDataManager] a cloud model could not be put in place");

    // 4. The account record is on disk before the set-up reads it back.
    co_await LocalPlayerData::SetAccountInfoAsync(playFabId, loginType, customId, email, pass);
    if (!self.Get()) co_return false;
    co_await Setup();
    co_return true;
}

std::vector<Brisko::LocalPlayerData::PlayerInterface*> PlayerDataManager::GetLstSyncModelWhenLogin() {
    // These are plain pointers without ownership. SyncDataModel holds a shared pointer to the
    // general data for as long as the send uses them.
    return {LocalPlayerData::Currencies(), LocalPlayerData::Statistics(), GeneralData.get()};
}

Task<void> PlayerDataManager::SyncDataModel() {
    const Platform::Handle<PlayerDataManager> self(this);
    // The holders stay alive through the send even if a set-up replaces them meanwhile.
    std::shared_ptr<PlayerGeneralData> general = GeneralData;
    auto response = co_await SyncManchine::SyncWhenLogin(GetLstSyncModelWhenLogin());
    // No answer, an error or an empty set of updates leaves the local data as it is and saves a
    // second set-up.
    if (!self.Get() || !response || !response->Error.empty() || response->DctUpdateModels.empty()) co_return;
    std::vector<Platform::Async::TaskCompletionSource<void>> writes;
    std::vector<Task<void>> pending;
    for (const auto& [key, value] : response->DctUpdateModels) {
        // The account record was just written by Login and must not be replaced by a synced copy;
        // values that are not objects cannot be models.
        if (!value.is_object() || key == LocalPlayerData::_accountKey) continue;
        Platform::Async::TaskCompletionSource<void> done;
        // A named copy: clang 14 cannot capture a structured binding (the fuzz build uses it).
        Platform::SaveFileSystem::Shared().Save(key, value, [done, name = key](bool ok) mutable {
            // The task is completed after a failed write too, otherwise the loop that waits for
            // all writes would hang and the sign-in with it.
            if (!ok) Log::Error("[PlayerDataManager] Save Data Error " + name);
            done.TrySetResult();
        });
        pending.push_back(done.GetTask());
    }
    for (auto& t : pending) co_await t;
    co_await Platform::Async::Delay(100);
    if (!self.Get()) co_return;
    // The new models exist just in the files so far; this loads them into memory.
    co_await Setup();
}

// Shows the offline warning, waits until it is closed and then repeats the sign-in. Each retry
// that fails comes back here through Login, finds _retryingLogin set and returns Error at once, so
// the nesting stays one level deep and the outer loop does the waiting between tries.
Task<LoginStatus> PlayerDataManager::ShowLoginErrorMessageBox() {
    const Platform::Handle<PlayerDataManager> self(this);
    // One warning at a time: a sign-in that fails while retries run leaves them to it.
    if (_retryingLogin) co_return LoginStatus::Error;
    _retryingLogin = true;
    // The blocking panel would keep the player from closing the warning, so it is hidden meanwhile
    // and put back afterwards if it was showing.
    const bool panelWasShowing = Dask::UI::UIInputBlockingPanel::IsShowing();
    if (panelWasShowing) Dask::UI::UIInputBlockingPanel::Hide();
    // Shared with the button's callback, which may outlive this coroutine. The raw pointer taken
    // below stays valid because this frame keeps its own reference during the wait.
    auto closed = std::make_shared<bool>(false);
    Dask::UI::UIManager::ShowMessageBox(
        {Dask::UI::MessageBoxType::OK, Dask::Localization::TextLocalizer::GetString("txtWarning"),
         Dask::Localization::TextLocalizer::GetString("txtPlayOfflineWarning"),
         [closed] { *closed = true; }});
    auto* raw = closed.get();
    Platform::Async::WaitUntil waitClosed([raw] { return *raw; });
    co_await waitClosed;
    if (panelWasShowing) Dask::UI::UIInputBlockingPanel::Show(true);
    // Play goes on offline; sign-in is tried again in the background until it gets a result.
    LoginStatus status = LoginStatus::Error;
    while (self.Get()) {
        status = co_await LoginForRetry();
        // Success and DeleteAccount both end the retries, since each is a definite answer. The
        // handle is tested again before the delay as the object may have gone during the sign-in.
        if (status != LoginStatus::Error || !self.Get()) break;
        co_await Platform::Async::Delay(kLoginRetryDelayMs);
    }
    if (auto* owner = self.Get()) owner->_retryingLogin = false;
    co_return status;
}

void PlayerDataManager::ReloadLevelState() {
    // A set hook takes over the reload completely. Otherwise the state manager is looked up from
    // the start behaviour given to Init, and each link of that chain may be missing.
    if (ReloadLevel) {
        ReloadLevel();
        return;
    }
    auto* start = dynamic_cast<Game::GameStartBehaviour*>(_gameStartBehaviour.Get());
    auto* context = start ? start->Context() : nullptr;
    auto* states = context ? context->TryGet<States::GameStateManager>() : nullptr;
    if (!states) {
        Log::Error("[PlayerDataManager] no game state manager to reload the level with");
        return;
    }
    states->SwitchToState(std::make_unique<States::GameLoadLevelState>());
}

// Success is an answer without an error text. The stored random custom id is then removed, while
// the saves are left to the caller; a failure shows an alert and changes nothing on the device.
Task<bool> PlayerDataManager::DeleteAccount() {
    Orl::PlayFabAPI::DeleteAccountRequest request;
    auto response = co_await APIManager::CallFunction<Orl::PlayFabAPI::DeleteAccountResponse>(
        request, false, Brisko::PlayFabAPI::LoadingOption::LoadingIcon);
    if (response.Error.empty()) {
        Orl::CustomIdLoginUtils::RemoveRandomCustomId();
        co_return true;
    }
    Dask::UI::UIManager::ShowAlertMessage(Dask::Localization::TextLocalizer::GetString("txtDeleteFail"),
                                          Dask::UI::AlertType::Error);
    co_return false;
}

Task<void> PlayerDataManager::Logout(bool) {
    // The login type is read before the stores are cleared, because the account record goes with
    // them.
    if (LocalPlayerData::GetLoginType() == LoginType::Google) Orl::GoogleSignInUtils::SignOut();
    Platform::PlayerPrefs::DeleteAll();
    Platform::PlayerPrefs::Save();
    Platform::Async::TaskCompletionSource<void> done;
    // The task completes whether or not the clearing succeeded, so a logout cannot get stuck here.
    // The sync state is cleared last, once the files have been dealt with.
    Platform::SaveFileSystem::Shared().ClearAll([done](bool) mutable { done.TrySetResult(); });
    co_await done.GetTask();
    SyncManchine::ClearAll();
}

// ---- grants ------------------------------------------------------------------------------------

void PlayerDataManager::UpdateModifiers(const std::optional<nlohmann::json>& modifiers,
                                        const std::string& reason) {
    // Answers without grants are normal and pass silently.
    if (!modifiers || modifiers->is_null()) return;
    Orl::Modifiers record;
    try {
        record = Orl::Modifiers::FromJson(*modifiers);
    } catch (const std::exception& e) {
        // Nothing of a record that cannot be read whole is applied.
        Log::Error(std::string("Error modifier ") + e.what());
        return;
    }
    // Called outside the try above, so an exception raised while the grants are applied passes on
    // to the caller after being logged once.
    UpdateModifiers(record, reason);
}

void PlayerDataManager::UpdateModifiers(const Orl::Modifiers& m, const std::string&) {
    // World numbers must be usable as worlds; one that is not refuses the whole record, before
    // anything of it is applied.
    for (int64_t world : {m.AddTicketSilver, m.AddTicketGold, m.AddTicketSilverGold}) {
        // Zero and negative numbers pass this check because they mean no ticket: the code that
        // applies them tests for values above zero.
        if (world > INT32_MAX) {
            Log::Error("Error modifier world number " + std::to_string(world) + " is out of range");
            return;
        }
    }
    try {
        if (m.MailInventory) {
            if (!Mail) Mail = std::make_shared<Progression::PlayerMail>();
            Mail->Setup(*m.MailInventory);
        }
        if (m.Storage) Storage = *m.Storage;
        if (m.SEIWalletData) {
            if (UpdateWalletData) {
                UpdateWalletData(*m.SEIWalletData);
            } else {
                Log::Warning(
                    "[PlayerDataManager] wallet data received; no wallet manager takes it in this build");
            }
        }
        UpdateGameDataModifiers(m);
    } catch (const std::exception& e) {
        Log::Error(std::string("Error modifier ") + e.what());
        // Logged and passed on, since parts of the record may have been applied by then and the
        // caller has to know that the rest was not.
        throw;
    }
}

// Applies the grants to the running game, or to the saved model when no game runs. Skins, tickets
// and the pass are set on the model directly, while currencies and mount items are collected
// first, because the running game takes them through its manager and the saved model through the
// switch at the end.
void PlayerDataManager::UpdateGameDataModifiers(const Orl::Modifiers& m) {
    using Orl::OrlItem;
    using Orl::OrlItemType;
    // Locking the weak pointer keeps the game manager, and so the model pointer taken from it,
    // alive until the grants are in.
    const auto gameManager = States::GamePlayState::gameManager.lock();
    Domain::GameModel* model = gameManager ? gameManager->Model : nullptr;
    // Outside play the grants go to the saved model, so that they are there when play starts.
    std::optional<Domain::GameModel> saved;
    if (!model) {
        // Static so that it outlives this call, whatever the loaded model keeps of the
        // configuration it is given.
        static const Config::GameConfig fallback{};
        saved = Domain::GameModel::Load(Domain::GameModel::Config ? *Domain::GameModel::Config : fallback);
        model = &*saved;
    }

    std::vector<OrlItem> items;
    // For an amount of 5,000,000,000 this adds three items: 2,147,483,647 twice and then
    // 705,032,706.
    auto addAmount = [&](OrlItemType type, int64_t amount) {
        // A 64-bit amount goes in 32-bit steps rather than being cut short.
        for (int64_t left = amount; left > 0; left -= INT32_MAX)
            items.emplace_back(type, Clamp32(left), Orl::ResourceSource::Mail, Orl::ResourceCategory::Reward,
                               Orl::Booster::None);
    };
    if (m.AddCoin > 0) addAmount(OrlItemType::Cash, m.AddCoin);
    if (m.AddGem > 0) addAmount(OrlItemType::Gem, m.AddGem);
    if (m.AddClover > 0) addAmount(OrlItemType::Clover, m.AddClover);
    if (!m.AddSkin.empty()) {
        const int skin = ItemIdFromCode(m.AddSkin);
        model->UnlockSkins(skin);
        model->SaveCurrentSkins(skin);
    }
    if (!m.AddMountItem.empty()) {
        // For a mount item the count field carries the item's id, not an amount; the saving branch
        // below reads it back that way.
        items.emplace_back(OrlItemType::MountItem, ItemIdFromCode(m.AddMountItem), Orl::ResourceSource::Mail,
                           Orl::ResourceCategory::Reward, Orl::Booster::None);
    }
    if (m.AddTicketSilver > 0) model->SaveSilverTicket(true, Clamp32(m.AddTicketSilver));
    if (m.AddTicketGold > 0) model->SaveGoldTicket(true, Clamp32(m.AddTicketGold));
    // One world number that grants both tickets for the same world.
    if (m.AddTicketSilverGold > 0) {
        model->SaveSilverTicket(true, Clamp32(m.AddTicketSilverGold));
        model->SaveGoldTicket(true, Clamp32(m.AddTicketSilverGold));
    }
    if (m.AddNoAds > 0) {
        if (GrantNoAds) {
            GrantNoAds();
        } else {
            Log::Warning(
                "[PlayerDataManager] the removal of ads was granted; no shop takes it in this build");
        }
    }
    if (m.AddPass > 0) {
        model->SavePassPremiumPurchased(true);
        // The level label joins level and hotel: level 12 in hotel 2 is logged as "12_2".
        Brisko::Analytics::AnalyticsManager::LogEvent(
            "bp_buy", {{"level", std::to_string(model->LoadLvl()) + "_" + std::to_string(model->Hotel)},
                       {"type", "Premium"}});
    }
    if (gameManager) {
        // The running game receives the items as one batch; the model is then marked as changed,
        // and the save below is not reached.
        if (!items.empty()) gameManager->AddListResources(items);
        model->SetChanged();
        return;
    }
    for (const auto& item : items) {
        switch (item.Type) {
            case OrlItemType::Cash: {
                auto& wallet = model->MoorvaleCash();
                wallet = Domain::GameModel::SaturatingAdd(wallet, item.Count);
                break;
            }
            case OrlItemType::Gem:
                model->Gem = Domain::GameModel::SaturatingAdd(model->Gem, item.Count);
                break;
            case OrlItemType::Clover:
                model->Clover = Domain::GameModel::SaturatingAdd(model->Clover, item.Count);
                break;
            case OrlItemType::MountItem: {
                const int id = item.Count;
                // An id of 0 is what an unreadable code gives. It must stop here because
                // unreadable parts of the owned list also parse to 0 and would match it.
                if (id <= 0) break;
                const std::string owned = model->LoadMountObtained();
                bool present = false;
                size_t start = 0;
                // Walks the ids between underscores and compares whole numbers, so id 1 is not
                // found in "12". With "3_12" and id 12 the first part gives 3, start moves to 2,
                // and the second part matches. An empty list is tested once as an empty part,
                // which parses to 0, and the loop ends.
                while (!present && start <= owned.size()) {
                    size_t end = owned.find('_', start);
                    if (end == std::string::npos) end = owned.size();
                    present = ParseIdOrZero(owned.substr(start, end - start)) == id;
                    start = end + 1;
                }
                // An id already owned is not added twice. A new id 7 turns "3_12" into "3_12_7",
                // and an empty list into "7" without a leading underscore.
                if (!present)
                    model->SaveMountObtained(owned.empty() ? std::to_string(id)
                                                           : owned + "_" + std::to_string(id));
                break;
            }
            default:
                break;
        }
    }
    // The model here is a local copy that ends with this method, so the grants are lost unless it
    // is saved now.
    model->Save();
}

// ---- save timers -------------------------------------------------------------------------------

void PlayerDataManager::Update() {
    _saveTimer += Platform::Time::deltaTime();
    // Save requests made between two ticks are merged into one write. A tick that falls into a
    // sign-in drops the request instead of keeping it, so that a request made for the old data is
    // not carried over to data the sign-in has just put in place.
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
    // The file save needs no trigger: it starts at each interval unless a sign-in holds the lock,
    // and Update does not wait for it.
    if (_saveTimerFile > _saveTimerFileInterval) {
        _saveTimerFile = 0;
        if (!LockSave && GeneralData) GeneralData->HandleSaveFile().Forget();
    }
}

Task<void> PlayerDataManager::SaveOnLeave() {
    const Platform::Handle<PlayerDataManager> self(this);
    if (!LockSave && GeneralData) {
        // A set-up may replace GeneralData while the file is being written; this reference keeps
        // the saved object alive until the write is done.
        std::shared_ptr<PlayerGeneralData> general = GeneralData;
        co_await general->HandleSaveFile();
    }
    // The sync starts after the file save has ended. It also starts when the save was skipped, and
    // when this object went away during the write, in which case the static sync is used because
    // the hook is a member.
    if (self.Get() && StartSync) {
        StartSync();
    } else {
        SyncManchine::Sync().Forget();
    }
}

void PlayerDataManager::OnApplicationFocus(bool focused) {
    if (!focused) SaveOnLeave().Forget();
}

void PlayerDataManager::OnApplicationPause(bool paused) {
    if (paused) SaveOnLeave().Forget();
}

void PlayerDataManager::OnApplicationQuit() {
    // The save is started before the base class handles the quit, while this object is still the
    // registered instance.
    SaveOnLeave().Forget();
    ManualSingletonMono::OnApplicationQuit();
}

}  // namespace Game::Account
