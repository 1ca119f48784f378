/*
 * Keeps preferences in two maps in front of one SQLite table: _values answers every read, and
 * _pending with _clearPending records what the table still lacks. Open prepares the database and
 * fills _values through LoadAll, so later reads do not touch the disk. Setters and deletes change
 * both maps, and TrySave replays the recorded changes in one transaction, forgetting them only
 * once it has committed. There is no locking around the maps or the connection, so calls on one
 * store must not overlap between threads.
 */
#include "platform/storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

namespace Platform {

namespace {

// Row types, as the save code numbers them: 0 int, 1 float, 2 text.
enum RowType { kInt = 0, kFloat = 1, kString = 2 };

// SQLite allocates the message, so it must be released with sqlite3_free. It may be null, hence
// the fallback text.
bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Debug::LogError(std::string("[SqliteKeyValueStore] ") + (err ? err : "error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Prepared statement owned for one call.
struct Statement {
    Statement(sqlite3* db, const char* sql) {
        ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
    // Finalizing a null statement does nothing, so this also holds after a failed prepare.
    ~Statement() { sqlite3_finalize(stmt); }
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
};

}  // namespace

std::filesystem::path SqliteKeyValueStore::DefaultPath() {
    return Paths::DataDir() / "prefs.sqlite";
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Never through a link: a planted one would have us write the store into the file it names.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        Debug::LogError("[SqliteKeyValueStore] " + file.string() +
                        " is a symbolic link; refusing to open it");
        return nullptr;
    }
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, which leaves it to the callers to
    // keep to one thread at a time.
    int rc = sqlite3_open_v2(
        file.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    // A failed open can still hand back a handle, which carries the error text and has to be
    // closed. Closing a null one does nothing.
    if (rc != SQLITE_OK) {
        Debug::LogError("[SqliteKeyValueStore] cannot open " + file.string() + ": " +
                        (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    // Lets a statement wait up to two seconds for a lock held by another connection before it
    // fails as busy.
    sqlite3_busy_timeout(db, 2000);
    // The store owns the connection from here on, so each failure below closes it through the
    // destructor, whose save has nothing queued and returns at once.
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db));
    // Order matters: the table must exist before LoadAll selects from it. SQLite reads the file
    // lazily, so one that is not a database passes the open and fails at these statements.
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=FULL;") ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value) WITHOUT ROWID;") ||
        !store->LoadAll()) {
        Debug::LogError("[SqliteKeyValueStore] " + file.string() +
                        " is not a usable store; leaving it untouched");
        return nullptr;
    }
    return store;
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db) : _db(db) {}

// The save has to come before the close. Its result cannot be returned from here, so a failure
// shows only in the log.
SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (_db) {
        TrySave();
        sqlite3_close(_db);
    }
}

bool SqliteKeyValueStore::LoadAll() {
    Statement q(_db, "SELECT key, type, value FROM prefs;");
    if (!q.ok) return false;
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 0));
        // The byte count is asked for after the text, so it matches the UTF-8 form, and text with
        // embedded zero bytes keeps its full length.
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(q.stmt, 0)));
        // A skipped row stays in the table and its key reads as absent, until a saved write or
        // delete of that key or a clear replaces or removes it.
        switch (sqlite3_column_int(q.stmt, 1)) {
            // A number that does not fit its type was not written by us: the key is left out, as
            // a row of unknown type is, rather than wrapped or cast to a wild value.
            case kInt: {
                const auto v = sqlite3_column_int64(q.stmt, 2);
                // Compared as 64-bit values before narrowing: 3000000000 is above the int maximum
                // of 2147483647 and is skipped.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    Debug::LogWarning("[SqliteKeyValueStore] skipping " + key + ": integer out of range");
                    break;
                }
                _values[key] = static_cast<int>(v);
                break;
            }
            case kFloat: {
                const double v = sqlite3_column_double(q.stmt, 2);
                // Checked as a double first, because casting a value outside float's range is
                // undefined. 1e39 is skipped, as float ends near 3.4e38.
                if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
                    Debug::LogWarning("[SqliteKeyValueStore] skipping " + key + ": number out of range");
                    break;
                }
                _values[key] = static_cast<float>(v);
                break;
            }
            case kString: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(q.stmt, 2));
                _values[key] =
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(q.stmt, 2)));
                break;
            }
            default:
                Debug::LogWarning("[SqliteKeyValueStore] skipping a row of unknown type");
                break;
        }
    }
    // Stopping for any reason but the end of the rows fails the load, so a partly read table is
    // not taken for the whole store.
    if (rc != SQLITE_DONE) {
        Debug::LogError(std::string("[SqliteKeyValueStore] cannot read the store: ") + sqlite3_errmsg(_db));
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // Types are not converted: after SetInt("a", 5), GetInt gives 5 but GetFloat("a", 1.0f) gives
    // 1.0.
    if (auto v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float SqliteKeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void SqliteKeyValueStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
    // Replaces whatever was queued for the key, a delete included, so several sets before a save
    // cost one row write.
    _pending[key] = Value(value);
}

void SqliteKeyValueStore::SetFloat(const std::string& key, float value) {
    _values[key] = value;
    _pending[key] = Value(value);
}

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    _pending[key] = Value(value);
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    _values.erase(key);
    // An empty entry means delete the row. It is queued even for a key that was never stored,
    // where the delete matches no row and still succeeds.
    _pending[key] = std::nullopt;
}

void SqliteKeyValueStore::DeleteAll() {
    _values.clear();
    // Earlier queued writes would be wiped by the clear anyway. Writes made after this call queue
    // up again and are applied on top of the emptied table.
    _pending.clear();
    _clearPending = true;
}

void SqliteKeyValueStore::Save() {
    TrySave();
}

bool SqliteKeyValueStore::TrySave() {
    if (_pending.empty() && !_clearPending) return true;
    // IMMEDIATE takes the write lock at the start, so a busy database is noticed here, before any
    // row has changed.
    if (!Exec(_db, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    // Must run before the queued rows: after SetInt a, DeleteAll, SetInt b, the table ends up with
    // b alone.
    if (_clearPending) ok = Exec(_db, "DELETE FROM prefs;");
    {
        Statement upsert(_db,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value;");
        Statement remove(_db, "DELETE FROM prefs WHERE key = ?1;");
        ok = ok && upsert.ok && remove.ok;
        for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
            const auto& [key, value] = *it;
            sqlite3_stmt* s = value ? upsert.stmt : remove.stmt;
            // A statement that has been stepped must be reset before it accepts new bindings. On
            // its first use the reset does nothing.
            sqlite3_reset(s);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            if (value) {
                if (auto i = std::get_if<int>(&*value)) {
                    // The type code decides how LoadAll reads the value column back, so code and
                    // value must be bound as a matching pair.
                    sqlite3_bind_int(s, 2, kInt);
                    sqlite3_bind_int64(s, 3, *i);
                } else if (auto f = std::get_if<float>(&*value)) {
                    sqlite3_bind_int(s, 2, kFloat);
                    sqlite3_bind_double(s, 3, *f);
                } else {
                    auto& text = std::get<std::string>(*value);
                    sqlite3_bind_int(s, 2, kString);
                    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                }
            }
            // Neither statement returns rows, so anything but SQLITE_DONE is a failure, and it
            // ends the loop.
            if (sqlite3_step(s) != SQLITE_DONE) ok = false;
        }
        // Logged before the rollback below, which would replace the connection's last error
        // message.
        if (!ok) Debug::LogError(std::string("[SqliteKeyValueStore] save failed: ") + sqlite3_errmsg(_db));
    }
    // After a failed row COMMIT is not tried. The rollback restores the table, and both records of
    // unsaved changes stay as they were for the next attempt.
    if (!ok || !Exec(_db, "COMMIT;")) {
        Exec(_db, "ROLLBACK;");
        return false;
    }
    _pending.clear();
    _clearPending = false;
    return true;
}

}  // namespace Platform
