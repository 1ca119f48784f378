#pragma once
// The device key-value store on SQLite: one database file under the data dir, WAL journal, one
// typed row per key. Reads come from an in-memory copy loaded at open; writes change that copy
// and are queued, and Save() commits the queue in one transaction (synchronous=FULL), so a value
// is durable once Save() has returned. The destructor saves too. Keys are bound as parameters.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/storage/KeyValueStore.h"

struct sqlite3;

namespace Platform {

class SqliteKeyValueStore : public KeyValueStore {
public:
    // <data dir>/prefs.sqlite
    static std::filesystem::path DefaultPath();
    // Opens (creating when missing) the database; none, with a logged error, when the file
    // cannot be opened or is not a readable store. The file is then left as it is.
    static std::unique_ptr<SqliteKeyValueStore> Open(const std::filesystem::path& file = DefaultPath());
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Commits every write so far. On failure the writes stay queued for the next Save.
    void Save() override;
    // Same as Save, telling whether the commit succeeded.
    bool TrySave();

    std::size_t PendingWrites() const { return _pending.size() + (_clearPending ? 1 : 0); }

private:
    using Value = std::variant<int, float, std::string>;
    explicit SqliteKeyValueStore(sqlite3* db);
    bool LoadAll();

    sqlite3* _db = nullptr;
    std::map<std::string, Value> _values;
    // Key -> value to write, or none to delete.
    std::map<std::string, std::optional<Value>> _pending;
    bool _clearPending = false;
};

}  // namespace Platform
