/*
 * Keeps the same set of typed values in two places, a dictionary saved as one model and the
 * device's key-value store, and decides at load which of them wins. The setters end in Write,
 * which refuses while the owner holds the save lock, and otherwise updates both copies, the key
 * list and the pending mark. HandleSavePlayerPref stamps the store with the version the next file
 * save will carry. ApplyLoadedModel compares that stamp with the file's Version, after old keys
 * have been taken into the dictionary and before the key list is rebuilt from it.
 */
#include "game/account/PlayerGeneralData.h"

#include <charconv>
#include <limits>
#include <stdexcept>

#include "game/account/LegacyKeys.h"
#include "platform/engine/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"

namespace Game::Account {

using Platform::PlayerPrefs;

// While this is null no lock is asked, and Write saves and flushes on the spot.
ISaveOwner* PlayerGeneralData::SaveOwner = nullptr;

// The index holds positions in _entries. They stay right because entries are only replaced in
// place, appended, or cleared all together; removing a single entry would need the later positions
// renumbered.
void TypedDataDict::Set(const std::string& key, TypedData value) {
    if (auto it = _index.find(key); it != _index.end()) {
        _entries[it->second].second = std::move(value);
        return;
    }
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
}

// The pointer leads into the entry vector, so a Set that adds a key, or a clear, can leave it
// dangling. Use it before the next change.
const TypedData* TypedDataDict::Find(const std::string& key) const {
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

void TypedDataDict::clear() {
    _entries.clear();
    _index.clear();
}

// An int 12 under the key "a" becomes "a": {"Data": "12", "Type": 0}. Type is saved as the enum's
// number, so renumbering PlayerPrefType would change the meaning of existing saves.
nlohmann::ordered_json GeneralDataModel::ToJson() const {
    nlohmann::ordered_json dict = nlohmann::ordered_json::object();
    for (const auto& [key, value] : DataDict) {
        dict[key] = {{"Data", value.Data}, {"Type", static_cast<int>(value.Type)}};
    }
    return {{"Version", Version}, {"DataDict", dict}};
}

// A missing Version reads as 0, and a missing or null DataDict gives an empty dictionary. Besides
// the JSON library's own exceptions, std::invalid_argument and std::out_of_range can come out of
// here.
GeneralDataModel GeneralDataModel::FromJson(const nlohmann::ordered_json& j) {
    GeneralDataModel model;
    model.Version = Platform::CheckedNumber::MemberOr<int64_t>(j, "Version", 0);
    if (auto it = j.find("DataDict"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::invalid_argument("DataDict is not an object");
        // Read as ordered_json so that the entries keep the order they were saved in.
        for (auto e = it->begin(); e != it->end(); ++e) {
            TypedData data;
            data.Data = e->at("Data").get<std::string>();
            const auto type = Platform::CheckedNumber::FromJson<int>(e->at("Type"));
            if (!type)
                throw std::out_of_range("the type of entry '" + e.key() + "' is not a small whole number");
            // The cast does not check the range. A number outside the enum is kept and written
            // back by ToJson, while StoreText and SyncDataToPlayerPrefs pass over the entry.
            data.Type = static_cast<PlayerPrefType>(*type);
            model.DataDict.Set(e.key(), std::move(data));
        }
    }
    return model;
}

std::vector<std::string> SplitKeyList(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= so that the last part is handled too. For "a;" the second round starts at 2,
    // finds an empty part, drops it and moves start to 3, which ends the loop; an empty text gives
    // no parts.
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string NumberText(int value) {
    return nlohmann::json(value).dump();
}
// The float is widened to double before it is written, so 0.1f becomes "0.10000000149011612",
// which reads back as the same float.
std::string NumberText(float value) {
    return nlohmann::json(value).dump();
}

namespace {

// Nothing escapes the separator, so a key must not contain ';': "a;b" would come back from
// SplitKeyList as two keys.
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i) text += ';';
        text += keys[i];
    }
    return text;
}

template <typename T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    auto begin = text.data(), end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be the number: "12a" stops early at 'a', an empty text is an error, and
    // a value too large for T is reported as out of range. All three give none.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Reads what NumberText(float) writes. Text that is not JSON, or is JSON but no number, such as
// "null", gives none instead of an exception.
std::optional<float> ParseFloatText(const std::string& text) {
    try {
        auto j = Platform::BoundedJson::ParseOrThrow(text);
        if (!j.is_number()) return std::nullopt;
        return Platform::CheckedNumber::Get<float>(j);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The store's value of a key as the dictionary writes it, when the store holds one of that type.
// The store answers a missing key, or one of another type, with the default: two defaults that
// differ tell that apart from a real value.
std::optional<std::string> StoreText(const std::string& key, PlayerPrefType type) {
    switch (type) {
        case PlayerPrefType::Int: {
            const int a = PlayerPrefs::GetInt(key, std::numeric_limits<int>::min());
            if (a != PlayerPrefs::GetInt(key, std::numeric_limits<int>::max())) return std::nullopt;
            return NumberText(a);
        }
        case PlayerPrefType::Float: {
            const float a = PlayerPrefs::GetFloat(key, -1.0f);
            // A stored NaN differs from itself, so it counts as absent here.
            if (a != PlayerPrefs::GetFloat(key, 1.0f)) return std::nullopt;
            return NumberText(a);
        }
        case PlayerPrefType::String: {
            std::string a = PlayerPrefs::GetString(key, std::string(1, '\x01'));
            if (a != PlayerPrefs::GetString(key, std::string(1, '\x02'))) return std::nullopt;
            return a;
        }
    }
    return std::nullopt;
}

// Only keys already in the dictionary are looked up; a key that only the store holds is not added
// here. Changes are gathered first so that the dictionary is not altered while it is being walked.
void TakeNewerValuesFromStore(TypedDataDict& dict) {
    std::vector<std::pair<std::string, TypedData>> newer;
    for (const auto& [key, value] : dict) {
        auto text = StoreText(key, value.Type);
        if (text && *text != value.Data) newer.emplace_back(key, TypedData{std::move(*text), value.Type});
    }
    for (auto& [key, value] : newer) dict.Set(key, std::move(value));
}

}  // namespace

const char* NameOf(OrlDataModelKey key) {
    switch (key) {
        case OrlDataModelKey::GeneralData:
            return "GeneralData";
        case OrlDataModelKey::MailInventory:
            return "MailInventory";
        case OrlDataModelKey::Storage:
            return "Storage";
    }
    return "";
}

PlayerGeneralData::PlayerGeneralData()
    : PlayerBase(NameOf(OrlDataModelKey::GeneralData)), oldDataDefineDict(LegacyKeyTable()) {
    // The hook captures this, so a copied or moved object would still save the one it was made
    // from. The save is started and not awaited.
    StartSave = [this] { Save().Forget(); };
}

Platform::Async::Task<void> PlayerGeneralData::Load() {
    _isInitKeyList = false;
    auto loaded =
        co_await Brisko::LocalPlayerData::LocalPlayerData::ReadPlayerData<GeneralDataModel>(GetKey());
    // An unreadable file stays as it is until a real save: the migration alone does not replace it.
    _holdMigrationSave = loaded.Unreadable;
    ApplyLoadedModel(std::move(loaded.Model));
    _holdMigrationSave = false;
}

void PlayerGeneralData::SetString(const std::string& key, const std::string& value) {
    Write(key, {value, PlayerPrefType::String}, [&] { PlayerPrefs::SetString(key, value); });
}

void PlayerGeneralData::SetInt(const std::string& key, int value) {
    Write(key, {NumberText(value), PlayerPrefType::Int}, [&] { PlayerPrefs::SetInt(key, value); });
}

void PlayerGeneralData::SetFloat(const std::string& key, float value) {
    Write(key, {NumberText(value), PlayerPrefType::Float}, [&] { PlayerPrefs::SetFloat(key, value); });
}

// The dictionary gets the value as text, the store gets it in its own type through storeWrite.
// Under the save lock the value is dropped from both, not kept for later.
void PlayerGeneralData::Write(const std::string& key, TypedData data,
                              const std::function<void()>& storeWrite) {
    if (SaveOwner && SaveOwner->IsLockSave()) return;
    _model.DataDict.Set(key, std::move(data));
    storeWrite();
    AddKeyToList(key);
    if (SaveOwner) {
        // With an owner a write only leaves the pending mark, so many writes can share one flush.
        SaveOwner->SetTriggerSave();
    } else {
        BeginSave();
        PlayerPrefs::Save();
    }
}

void PlayerGeneralData::BeginSave() {
    if (StartSave) StartSave();
}

void PlayerGeneralData::AddKeyToList(const std::string& key) {
    // Before InitKeyList has read the stored list, _keyList may be incomplete, and writing it out
    // would overwrite the stored names with a shorter list. Keys set earlier are picked up from
    // the dictionary by InitKeyList.
    if (!_isInitKeyList) return;
    // Only the first write of a key goes on to rebuild and flush the list.
    if (!_keySet.insert(key).second) return;
    _keyList.push_back(key);
    PlayerPrefs::SetString(KEY_LIST_KEY, JoinKeys(_keyList));
    PlayerPrefs::Save();
}

std::vector<std::string> PlayerGeneralData::GetKeyList() const {
    return SplitKeyList(PlayerPrefs::GetString(KEY_LIST_KEY, ""));
}

// The mark is one ahead of the model because the file save that follows raises Version by one:
// with Version 4 the store is marked 5. The mark passes through Write, so it also enters the
// dictionary, sets the owner's pending mark and is dropped under the save lock.
void PlayerGeneralData::HandleSavePlayerPref() {
    SetString(PLAYER_PREF_DATA_VERSION_KEY, std::to_string(_model.Version + 1));
    PlayerPrefs::Save();
}

// Empties only the dictionary and starts a file save; the store and the key list keep what they
// hold.
void PlayerGeneralData::CheatClear() {
    _model.DataDict.clear();
    BeginSave();
}

// The order matters: old keys must be in the dictionary before the two copies are compared, and
// the key list needs the final dictionary. If a step throws, the key list stays off.
void PlayerGeneralData::ApplyLoadedModel(GeneralDataModel model) {
    _isInitKeyList = false;
    _model = std::move(model);
    HandleOldData();
    SyncDataToPlayerPrefs();
    InitKeyList();
    _isInitKeyList = true;
}

void PlayerGeneralData::HandleOldData() {
    bool added = false;
    for (const auto& [key, type] : oldDataDefineDict) {
        // A value already in the dictionary wins over the old key in the store, so a repeated load
        // does not migrate it again.
        if (_model.DataDict.Contains(key) || !PlayerPrefs::HasKey(key)) continue;
        switch (type) {
            case PlayerPrefType::Int:
                _model.DataDict.Set(key, {NumberText(PlayerPrefs::GetInt(key, 0)), PlayerPrefType::Int});
                break;
            case PlayerPrefType::Float:
                _model.DataDict.Set(key,
                                    {NumberText(PlayerPrefs::GetFloat(key, 0.0f)), PlayerPrefType::Float});
                break;
            case PlayerPrefType::String:
                _model.DataDict.Set(key, {PlayerPrefs::GetString(key, ""), PlayerPrefType::String});
                break;
        }
        added = true;
    }
    if (added && !_holdMigrationSave) BeginSave();
}

// With the file at Version 4 and the mark at 5, the store's values go into the dictionary. At 5
// and 5 nothing is copied. With the file at 6 and the mark at 5, or with no mark, the dictionary
// is written over the store.
void PlayerGeneralData::SyncDataToPlayerPrefs() {
    if (PlayerPrefs::HasKey(PLAYER_PREF_DATA_VERSION_KEY)) {
        const std::string text = PlayerPrefs::GetString(PLAYER_PREF_DATA_VERSION_KEY, "");
        if (auto stored = ParseNumber<int64_t>(text)) {
            // A store newer than the file (the game stopped after the store's flush and before the
            // file's write) keeps its values; so does the dictionary from now on, or the next file
            // save, and whatever loads that file, would bring the older values back.
            if (*stored > _model.Version) TakeNewerValuesFromStore(_model.DataDict);
            if (*stored >= _model.Version) return;
        } else {
            // An unreadable mark says nothing about which copy is newer; the file's model is a
            // complete save, so it wins rather than stopping the load.
            Platform::Debug::LogError("[PlayerGeneralData] unreadable " +
                                      std::string(PLAYER_PREF_DATA_VERSION_KEY) +
                                      " text; taking the save file's copy");
        }
    }
    for (const auto& [key, value] : _model.DataDict) {
        switch (value.Type) {
            case PlayerPrefType::Int:
                if (auto n = ParseNumber<int>(value.Data)) {
                    PlayerPrefs::SetInt(key, *n);
                } else {
                    // The bad entry stays in the dictionary and the store keeps its own value for
                    // the key; the remaining entries are still copied.
                    Platform::Debug::LogError("[PlayerGeneralData] skipped malformed integer entry '" + key +
                                              "'");
                }
                break;
            case PlayerPrefType::Float:
                if (auto f = ParseFloatText(value.Data)) {
                    PlayerPrefs::SetFloat(key, *f);
                } else {
                    Platform::Debug::LogError("[PlayerGeneralData] skipped malformed float entry '" + key +
                                              "'");
                }
                break;
            case PlayerPrefType::String:
                PlayerPrefs::SetString(key, value.Data);
                break;
            default:
                break;
        }
    }
}

// Stored names keep their order and the dictionary's new ones follow: a stored "a;b" with
// dictionary keys b and c gives "a;b;c". Names missing from the dictionary are not removed.
void PlayerGeneralData::InitKeyList() {
    _keyList = SplitKeyList(PlayerPrefs::GetString(KEY_LIST_KEY, ""));
    _keySet = {_keyList.begin(), _keyList.end()};
    bool appended = false;
    for (const auto& [key, value] : _model.DataDict) {
        if (_keySet.insert(key).second) {
            _keyList.push_back(key);
            appended = true;
        }
    }
    if (appended) {
        PlayerPrefs::SetString(KEY_LIST_KEY, JoinKeys(_keyList));
        PlayerPrefs::Save();
    }
}

}  // namespace Game::Account
