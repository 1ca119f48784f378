#pragma once
// The typed key-value save: every persisted value goes through here, into the device key-value
// store (where the game reads it back) and into a typed dictionary that travels as one model
// ("GeneralData") to the save file and the backend.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "kit/playerdata/LocalBaseModel.h"
#include "kit/playerdata/PlayerBase.h"
#include "platform/async/Task.h"

namespace Game::Account {

enum class PlayerPrefType { Int = 0, Float = 1, String = 2 };

struct TypedData {
    std::string Data;
    PlayerPrefType Type = PlayerPrefType::String;
};

// A dictionary that enumerates in insertion order, as the saved model and the key list expect.
class TypedDataDict {
public:
    void Set(const std::string& key, TypedData value);
    const TypedData* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear();
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<std::string, TypedData>> _entries;
    std::unordered_map<std::string, size_t> _index;
};

struct GeneralDataModel : Brisko::LocalPlayerData::LocalBaseModel {
    TypedDataDict DataDict;

    nlohmann::ordered_json ToJson() const override;
    // Throws nlohmann::json::exception on a record of the wrong shape.
    static GeneralDataModel FromJson(const nlohmann::ordered_json& j);
    static GeneralDataModel FromJson(const nlohmann::json& j) { return FromJson(nlohmann::ordered_json(j)); }
};

// What the typed save needs of its owner (the save owner): the save lock and the pending mark.
class PlayerGeneralData;
class ISaveOwner {
public:
    virtual ~ISaveOwner() = default;
    virtual bool IsLockSave() const = 0;
    virtual void SetTriggerSave() = 0;
    // The owner's current typed save, none before its first set-up.
    virtual PlayerGeneralData* GetGeneralData() = 0;
};

// The names of the values serve as storage and backend keys.
enum class OrlDataModelKey { GeneralData = 0, MailInventory = 1, Storage = 2 };
const char* NameOf(OrlDataModelKey key);

class PlayerGeneralData : public Brisko::LocalPlayerData::PlayerBase<GeneralDataModel> {
public:
    static constexpr const char* PLAYER_PREF_DATA_VERSION_KEY = "PlayerPrefDataVersion";
    static constexpr const char* KEY_LIST_KEY = "KeyList";

    PlayerGeneralData();

    const TypedDataDict& DataDict() const { return _model.DataDict; }

    // Reads "GeneralData" from the save file (an empty model when there is none or it cannot be
    // read; the file itself is left for the next real save) and reconciles it with the store.
    Platform::Async::Task<void> Load() override;
    // The file save: Version plus one, written under "GeneralData" and queued for sync.
    Platform::Async::Task<void> HandleSaveFile() { return Save(); }

    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    std::vector<std::string> GetKeyList() const;
    void HandleSavePlayerPref();
    void CheatClear();

    // The reconciliation that Load runs once the model is read from the save file (an empty
    // model when the file holds none): legacy migration, the version rule, the key list.
    // Throws on a malformed version text or number entry; the key list then stays off.
    void ApplyLoadedModel(GeneralDataModel model);
    bool IsKeyListInitialised() const { return _isInitKeyList; }

    const std::vector<std::pair<std::string, PlayerPrefType>>& OldDataDefineDict() const {
        return oldDataDefineDict;
    }

    // The save owner, while one exists (set by it, cleared when it goes).
    static ISaveOwner* SaveOwner;
    // Starts the base save of the model to the save file without waiting. Tests replace it to
    // count the saves instead.
    std::function<void()> StartSave;

protected:
    void HandleOldData();
    void SyncDataToPlayerPrefs();
    void InitKeyList();
    void AddKeyToList(const std::string& key);

private:
    void Write(const std::string& key, TypedData data, const std::function<void()>& storeWrite);
    void BeginSave();

    std::vector<std::string> _keyList;
    std::unordered_set<std::string> _keySet;  // mirrors _keyList for the per-write check
    bool _isInitKeyList = false;
    bool _holdMigrationSave = false;
    std::vector<std::pair<std::string, PlayerPrefType>> oldDataDefineDict;
};

// Splits "a;b;;c" into {"a","b","c"}.
std::vector<std::string> SplitKeyList(const std::string& text);
// JSON text of a single number, as the JSON writer writes it.
std::string NumberText(int value);
std::string NumberText(float value);

}  // namespace Game::Account
