#pragma once
// The local player-data store: models saved by key in the save-file system, each save also queued
// for the sync machine. Holders of the currency and statistic models and the account model are
// created by Init; the e-mail password lives in the protected credential storage.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/playerdata/CurrencyUpdateData.h"
#include "kit/playerdata/LocalBaseModel.h"
#include "kit/playerdata/PlayFabAccountModel.h"
#include "platform/async/Task.h"

namespace Brisko::LocalPlayerData {

class PlayerCurrencies;
class PlayerStatistics;

// A load's model and whether a record was there but could not be read.
template <class T>
struct LoadedModel {
    T Model;
    bool Unreadable = false;
};

class LocalPlayerData {
public:
    static constexpr const char* _accountKey = "Account";
    // The text the player sees when their progress could not be saved.
    static constexpr const char* kSaveFailedTerm = "txtSaveFailed";

    // Loads currencies, statistics and the account; replaces any holders from an earlier run.
    static Platform::Async::Task<void> Init(std::vector<CurrencyUpdateData> lstInitCurrencies);

    // The stored model, a new one when nothing (or nothing readable) is stored; none for an
    // empty key.
    template <class T>
    static Platform::Async::Task<std::optional<T>> GetPlayerData(std::string key);
    // The same for a non-empty key, telling an unreadable record apart from a missing one.
    template <class T>
    static Platform::Async::Task<LoadedModel<T>> ReadPlayerData(std::string key);
    // Raises the model's Version, saves it and queues it for sync. A save that fails (a full disk)
    // is logged and told to the player once, until a save succeeds again; the task still ends
    // normally, the model stays as it is in memory and the next save tries again. The model is
    // read only before the first wait, so it may go away while the save runs.
    template <class T>
    static Platform::Async::Task<void> UpdatePlayerData(const std::string& key, T& data);

    static PlayerCurrencies* Currencies() { return _currencies.get(); }
    static PlayerStatistics* Statistics() { return _statistics.get(); }

    static std::string GetPlayFabId();
    static std::string GetCustomId();
    static LoginType GetLoginType();
    static std::string GetEmail();
    static std::string GetPassword();
    static void SetAccountInfo(const std::string& playfabId, LoginType loginType, const std::string& customId,
                               const std::string& email, const std::string& pass);
    // The same, ending when the account record is on disk (fails when it could not be written:
    // the sign-in reads it back).
    static Platform::Async::Task<void> SetAccountInfoAsync(const std::string& playfabId, LoginType loginType,
                                                           const std::string& customId,
                                                           const std::string& email, const std::string& pass);

    // Drops the holders and the account model (tests).
    static void ResetForTests();

private:
    // The record under the key; none when missing or unreadable (logged).
    static Platform::Async::Task<std::optional<nlohmann::json>> LoadRecord(std::string key, bool* unreadable);
    // failOnError: the task fails when the write does (the account record); otherwise a failure
    // is only reported.
    static Platform::Async::Task<void> SaveRecord(const std::string& key, nlohmann::json value,
                                                  const LocalBaseModel& model, bool failOnError = false);
    static void LogLoadError(const std::string& key);
    // Copies the stored file aside, so that the next save of the key does not lose its bytes.
    static void KeepUnreadable(const std::string& key);
    static bool StorePassword(const std::string& pass);

    static inline std::shared_ptr<PlayerCurrencies> _currencies;
    static inline std::shared_ptr<PlayerStatistics> _statistics;
    static inline std::optional<PlayFabAccountModel> _account;
    // Whether the player has heard of the save failure that is going on.
    static inline bool _saveFailureTold = false;
};

template <class T>
Platform::Async::Task<LoadedModel<T>> LocalPlayerData::ReadPlayerData(std::string key) {
    bool unreadable = false;
    std::optional<nlohmann::json> record = co_await LoadRecord(key, &unreadable);
    if (record) {
        try {
            // Every model is an object: valid JSON of another shape ([1,2,3], "text", 42) is as
            // unreadable as a torn file, and must be kept aside before a save replaces it.
            if (!record->is_object()) throw std::invalid_argument("the record is not an object");
            co_return LoadedModel<T>{T::FromJson(*record), false};
        } catch (const std::exception&) {
            LogLoadError(key);  // a record of the wrong shape counts as unreadable
            KeepUnreadable(key);
            unreadable = true;
        }
    }
    co_return LoadedModel<T>{T{}, unreadable};
}

template <class T>
Platform::Async::Task<std::optional<T>> LocalPlayerData::GetPlayerData(std::string key) {
    if (key.empty()) co_return std::nullopt;
    LoadedModel<T> loaded = co_await ReadPlayerData<T>(std::move(key));
    co_return std::move(loaded.Model);
}

template <class T>
Platform::Async::Task<void> LocalPlayerData::UpdatePlayerData(const std::string& key, T& data) {
    ++data.Version;
    return SaveRecord(key, nlohmann::json(data.ToJson()), data);
}

}  // namespace Brisko::LocalPlayerData
