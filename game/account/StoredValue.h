#pragma once
// One persisted value under one key: stored as text, written through the typed save when the save
// owner has one, read back from the device key-value store.
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "game/account/PlayerGeneralData.h"
#include "kit/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace Game::Account {

namespace StoredValueText {
std::string ToText(int value);
std::string ToText(int64_t value);
std::string ToText(double value);
std::string ToText(bool value);
inline std::string ToText(const std::string& value) {
    return value;
}

// Each throws std::invalid_argument on a text that is not a value of the type.
int ParseInt(const std::string& text);
int64_t ParseLong(const std::string& text);
double ParseDouble(const std::string& text);
bool ParseBool(const std::string& text);
}  // namespace StoredValueText

template <typename T>
class StoredValue {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, int64_t> || std::is_same_v<T, double> ||
                      std::is_same_v<T, bool> || std::is_same_v<T, std::string>,
                  "a stored value is an int, long, double, bool or text");

public:
    StoredValue(std::string key, T value) : _key(std::move(key)), _value(std::move(value)) {}

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        const std::string text = StoredValueText::ToText(_value);
        PlayerGeneralData* general =
            PlayerGeneralData::SaveOwner ? PlayerGeneralData::SaveOwner->GetGeneralData() : nullptr;
        if (general) {
            general->SetString(_key, text);
        } else {
            Platform::PlayerPrefs::SetString(_key, text);
        }
        Log::Info("[AnalyticsTimerService] Save " + _key + " " + text);
    }

    // A stored text that does not convert throws and leaves the value as it was.
    void Load() {
        const std::string text = Platform::PlayerPrefs::GetString(_key, StoredValueText::ToText(_value));
        _value = GetValue(text);
        Log::Info("[AnalyticsTimerService] Load " + _key + " " + StoredValueText::ToText(_value));
    }

    static T GetValue(const std::string& text) {
        if constexpr (std::is_same_v<T, int>)
            return StoredValueText::ParseInt(text);
        else if constexpr (std::is_same_v<T, int64_t>)
            return StoredValueText::ParseLong(text);
        else if constexpr (std::is_same_v<T, double>)
            return StoredValueText::ParseDouble(text);
        else if constexpr (std::is_same_v<T, bool>)
            return StoredValueText::ParseBool(text);
        else
            return text;
    }

    // Writes the zero of a numeric or boolean value (not the initial value); texts are never cleared.
    void Clear() {
        if constexpr (!std::is_same_v<T, std::string>) SetValue(T{});
    }

    const std::string& Key() const { return _key; }

private:
    std::string _key;
    T _value;
};

}  // namespace Game::Account
