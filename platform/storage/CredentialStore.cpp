/*
 * Keeps string values in a map backed by one JSON file. The first Get, Set or Delete loads the
 * file, and later calls use the map. Set and Delete change a copy, write it out and adopt it only
 * once the write has succeeded. The functions ending in Locked do not take _mutex themselves;
 * their caller must already hold it.
 */
#include "platform/storage/CredentialStore.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/storage/AtomicFile.h"
#include "platform/text/BoundedJson.h"

namespace Platform {

std::filesystem::path CredentialStore::DefaultPath() {
    return Paths::DataDir() / "credentials" / "credentials.json";
}

CredentialStore::CredentialStore(std::filesystem::path file) : _file(std::move(file)) {}

void CredentialStore::LoadLocked() const {
    if (_loaded) return;
    // Set before reading, so a missing or corrupt file is tried once and then counts as empty.
    _loaded = true;
    _values.clear();
    struct stat st {};
    // 077 selects the group and other permission bits: 0644 leaves 044 and is tightened, 0600
    // leaves 0.
    if (::stat(_file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
        Debug::LogWarning("[CredentialStore] credential file was readable by others; restricting it");
        ::chmod(_file.c_str(), 0600);
    }
    std::string error;
    auto text = AtomicFile::Read(_file, &error);
    if (!text) {
        if (!error.empty()) Debug::LogError("[CredentialStore] " + error);
        return;
    }
    auto parsed = Platform::BoundedJson::Parse(*text);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Debug::LogError("[CredentialStore] credential file is corrupt; starting empty");
        return;
    }
    // Entries that are not strings are skipped; get<std::string> would throw on them.
    for (auto& [k, v] : parsed.items())
        if (v.is_string()) _values[k] = v.get<std::string>();
}

bool CredentialStore::WriteLocked(const std::map<std::string, std::string>& values) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    ::chmod(_file.parent_path().c_str(), 0700);
    std::string error;
    // An empty map is stored as no file at all. Removing a file that does not exist is not an
    // error, so clearing twice works.
    if (values.empty()) {
        std::filesystem::remove(_file, ec);
        if (ec) {
            Debug::LogError("[CredentialStore] cannot remove credential file: " + ec.message());
            return false;
        }
        return true;
    }
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) j[k] = v;
    if (!AtomicFile::Write(_file, j.dump(), &error, 0600)) {
        Debug::LogError("[CredentialStore] " + error);
        return false;
    }
    return true;
}

std::optional<std::string> CredentialStore::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    LoadLocked();
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

bool CredentialStore::Set(const std::string& key, const std::string& value) {
    // std::mutex is not recursive, so code under this lock must not call Get or another public
    // method that locks.
    std::lock_guard lock(_mutex);
    LoadLocked();
    auto next = _values;
    next[key] = value;
    if (!WriteLocked(next)) return false;
    _values = std::move(next);
    return true;
}

bool CredentialStore::Delete(const std::string& key) {
    std::lock_guard lock(_mutex);
    LoadLocked();
    // An unknown key counts as deleted, and the file is not rewritten.
    if (!_values.count(key)) return true;
    auto next = _values;
    next.erase(key);
    if (!WriteLocked(next)) return false;
    _values = std::move(next);
    return true;
}

bool CredentialStore::Clear() {
    std::lock_guard lock(_mutex);
    // Everything is about to be dropped, so the old file is not read first.
    _loaded = true;
    if (!WriteLocked({})) return false;
    _values.clear();
    return true;
}

}  // namespace Platform
