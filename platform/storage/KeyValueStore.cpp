/*
 * Holds typed values in memory and gives PlayerPrefs one replaceable store for the whole process.
 * A key has a single value, so setting it with another type replaces the earlier one. The getters
 * do not convert: a value of a different type yields the default, just as a missing key does.
 */
#include "platform/storage/KeyValueStore.h"

namespace Platform {

bool MemoryKeyValueStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // After SetFloat("x", 2.0f), GetInt("x", 5) returns 5.
    if (auto v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void MemoryKeyValueStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
}
void MemoryKeyValueStore::SetFloat(const std::string& key, float value) {
    _values[key] = value;
}
void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
}
void MemoryKeyValueStore::DeleteKey(const std::string& key) {
    _values.erase(key);
}
void MemoryKeyValueStore::DeleteAll() {
    _values.clear();
}

namespace {
std::shared_ptr<KeyValueStore>& Current() {
    static std::shared_ptr<KeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    return store;
}
}  // namespace

// The pointer is never null here: it starts as a memory store, and SetStore replaces null with a
// new one.
KeyValueStore& PlayerPrefs::Store() {
    return *Current();
}

void PlayerPrefs::SetStore(std::shared_ptr<KeyValueStore> store) {
    // Values are not carried over from the previous store; passing null starts with an empty one.
    Current() = store ? std::move(store) : std::make_shared<MemoryKeyValueStore>();
}

}  // namespace Platform
