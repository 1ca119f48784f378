#include "kit/playerdata/LocalPlayerData.h"

#include <stdexcept>

#include "kit/core/Log.h"
#include "kit/localization/TextLocalizer.h"
#include "kit/playerdata/PlayerCurrencies.h"
#include "kit/playerdata/PlayerStatistics.h"
#include "kit/playerdata/SyncManchine.h"
#include "kit/ui/UIManager.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/SaveFileSystem.h"

namespace Brisko::LocalPlayerData {

using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;

Task<void> LocalPlayerData::Init(std::vector<CurrencyUpdateData> lstInitCurrencies) {
    SyncManchine::AddIgnoreKey(_accountKey);
    // Local owners keep the new holders alive across the waits even if Init runs again meanwhile.
    auto currencies = std::make_shared<PlayerCurrencies>();
    auto statistics = std::make_shared<PlayerStatistics>();
    _currencies = currencies;
    _statistics = statistics;
    Task<void> currenciesLoad = currencies->Load(std::move(lstInitCurrencies));
    Task<void> statisticsLoad = statistics->Load();
    co_await currenciesLoad;
    co_await statisticsLoad;

    std::optional<PlayFabAccountModel> account = co_await GetPlayerData<PlayFabAccountModel>(_accountKey);
    _account = account ? std::move(*account) : PlayFabAccountModel{};
    if (!_account->Password.empty()) {
        // An older save kept the password in the clear: move it to the protected storage and
        // rewrite the record without it.
        StorePassword(_account->Password);
        _account->Password.clear();
        co_await UpdatePlayerData(_accountKey, *_account);
    }
}

Task<std::optional<nlohmann::json>> LocalPlayerData::LoadRecord(std::string key, bool* unreadable) {
    // The flag belongs to the awaiting frame, which stays suspended until the result is set.
    TaskCompletionSource<std::optional<nlohmann::json>> done;
    Platform::SaveFileSystem::Shared().Load(key,
                                            [done, key, unreadable](Platform::SaveLoadResult result) mutable {
                                                if (result.Ok()) {
                                                    done.TrySetResult(std::move(result.value));
                                                    return;
                                                }
                                                if (result.status != Platform::SaveLoadStatus::Missing) {
                                                    LogLoadError(key);
                                                    if (unreadable) *unreadable = true;
                                                }
                                                done.TrySetResult(std::nullopt);
                                            });
    return done.GetTask();
}

void LocalPlayerData::KeepUnreadable(const std::string& key) {
    Platform::SaveFileSystem::Shared().KeepAsideNow(key);
}

Task<void> LocalPlayerData::SaveRecord(const std::string& key, nlohmann::json value,
                                       const LocalBaseModel& model, bool failOnError) {
    TaskCompletionSource<void> done;
    Platform::SaveFileSystem::Shared().Save(key, std::move(value), [done, key, failOnError](bool ok) mutable {
        if (ok) {
            _saveFailureTold = false;
            done.TrySetResult();
            return;
        }
        // A full disk is an outcome the game lives with: the model stays in memory, the next save
        // tries again, and the player hears of it once rather than at every save.
        Game::Log::Error("[LocalPlayerData] Save Data Error " + key);
        if (!_saveFailureTold) {
            _saveFailureTold = true;
            Dask::UI::UIManager::ShowAlertMessage(
                Dask::Localization::TextLocalizer::GetString(kSaveFailedTerm), Dask::UI::AlertType::Error);
        }
        if (failOnError)
            done.TrySetException(std::make_exception_ptr(std::runtime_error("Save Data Error " + key)));
        else
            done.TrySetResult();
    });
    SyncManchine::Add(key, &model);
    return done.GetTask();
}

void LocalPlayerData::LogLoadError(const std::string& key) {
    Game::Log::Error("Load Data Error " + key);
}

bool LocalPlayerData::StorePassword(const std::string& pass) {
    auto credentials = Platform::SaveFileSystem::Shared().Credentials();
    if (!credentials) {
        // Without protected storage the password is not kept at all rather than kept in the clear.
        Game::Log::Warning("[LocalPlayerData] no protected credential storage; the password is not kept");
        return false;
    }
    return pass.empty() ? credentials->Delete(_accountKey) : credentials->Set(_accountKey, pass);
}

std::string LocalPlayerData::GetPlayFabId() {
    return _account ? _account->PlayFabId : std::string();
}
std::string LocalPlayerData::GetCustomId() {
    return _account ? _account->CustomId : std::string();
}
LoginType LocalPlayerData::GetLoginType() {
    return _account ? _account->LoginType : LoginType::None;
}
std::string LocalPlayerData::GetEmail() {
    return _account ? _account->Email : std::string();
}

std::string LocalPlayerData::GetPassword() {
    auto credentials = Platform::SaveFileSystem::Shared().Credentials();
    if (!credentials) return {};
    return credentials->Get(_accountKey).value_or(std::string());
}

void LocalPlayerData::SetAccountInfo(const std::string& playfabId, LoginType loginType,
                                     const std::string& customId, const std::string& email,
                                     const std::string& pass) {
    SetAccountInfoAsync(playfabId, loginType, customId, email, pass).Forget();
}

Task<void> LocalPlayerData::SetAccountInfoAsync(const std::string& playfabId, LoginType loginType,
                                                const std::string& customId, const std::string& email,
                                                const std::string& pass) {
    if (!_account) _account.emplace();
    _account->PlayFabId = playfabId;
    _account->LoginType = loginType;
    _account->CustomId = customId;
    _account->Email = email;
    _account->Password.clear();
    StorePassword(pass);
    // The sign-in reads the account back from disk: it must know when it is not there.
    ++_account->Version;
    return SaveRecord(_accountKey, nlohmann::json(_account->ToJson()), *_account, true);
}

void LocalPlayerData::ResetForTests() {
    _currencies.reset();
    _statistics.reset();
    _account.reset();
    _saveFailureTold = false;
}

}  // namespace Brisko::LocalPlayerData
