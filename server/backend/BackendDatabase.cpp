#include "server/backend/BackendDatabase.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Server::Backend {

using namespace Server::Backend;

namespace {
struct StmtGuard {
    sqlite3_stmt* stmt;
    ~StmtGuard() { sqlite3_finalize(stmt); }
};
}  // namespace

BackendDatabase::BackendDatabase(const std::filesystem::path& path) : _path(path) {
    // Never through a link (a planted one would have us write the accounts into the file it names).
    if (path != ":memory:" && path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    if (sqlite3_open_v2(
            path.string().c_str(), &_db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW,
            nullptr) != SQLITE_OK) {
        std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw std::runtime_error("cannot open backend database: " + why);
    }
    sqlite3_busy_timeout(_db, 2000);
    try {
        // Reads nothing but the header: a file that is no database fails here without being touched.
        ExecScript("PRAGMA foreign_keys=ON; PRAGMA schema_version;");
    } catch (...) {
        // The destructor does not run for a throwing constructor, so the connection is closed now.
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

BackendDatabase::~BackendDatabase() {
    sqlite3_close(_db);
}

std::string BackendDatabase::Description() const {
    return "SQLite " + (_path == ":memory:" ? std::string("in memory") : _path.filename().string());
}

void BackendDatabase::PrepareForWrites() {
    ExecScript("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
}

void BackendDatabase::Fail(int rc) const {
    const std::string why = std::string("backend database: ") + sqlite3_errmsg(_db);
    // The busy timeout has run out: another process holds the write lock for longer than it
    // should, which a later attempt may not meet.
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw StoreConflict(why);
    throw std::runtime_error(why);
}

void BackendDatabase::ExecScript(const std::string& sql) {
    char* err = nullptr;
    const int rc = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string why = err ? err : "unknown";
        sqlite3_free(err);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
            throw StoreConflict("backend database: " + why);
        throw std::runtime_error("backend database: " + why);
    }
}

sqlite3_stmt* BackendDatabase::Prepare(const std::string& sql, const std::vector<Value>& params) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(_db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const auto& p = params[i];
        if (std::holds_alternative<int64_t>(p)) {
            sqlite3_bind_int64(stmt, index, std::get<int64_t>(p));
        } else if (std::holds_alternative<std::string>(p)) {
            const auto& s = std::get<std::string>(p);
            sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(stmt, index);
        }
    }
    return stmt;
}

int BackendDatabase::Exec(const std::string& sql, const std::vector<Value>& params) {
    StmtGuard g{Prepare(sql, params)};
    int rc;
    while ((rc = sqlite3_step(g.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc);
    return sqlite3_changes(_db);
}

std::vector<BackendStore::Row> BackendDatabase::Query(const std::string& sql,
                                                      const std::vector<Value>& params) {
    StmtGuard g{Prepare(sql, params)};
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(g.stmt)) == SQLITE_ROW) {
        const int n = sqlite3_column_count(g.stmt);
        Row row;
        row.reserve(static_cast<size_t>(n));
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(g.stmt, c)) {
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(g.stmt, c)));
                    break;
                default: {
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(g.stmt, c));
                    row.emplace_back(
                        std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(g.stmt, c))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail(rc);
    return rows;
}

void BackendDatabase::Begin(TransactionMode mode) {
    // A write transaction takes the write lock at once: taking it at the first write would let
    // two processes both read, and one of them fail at its write instead of waiting.
    ExecScript(mode == TransactionMode::Read ? "BEGIN" : "BEGIN IMMEDIATE");
}
void BackendDatabase::Commit() {
    ExecScript("COMMIT");
}
void BackendDatabase::Rollback() {
    ExecScript("ROLLBACK");
}

std::vector<std::string> BackendDatabase::TableNames() {
    std::vector<std::string> out;
    for (auto& row : Query("SELECT lower(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite\\_%' ESCAPE "
                           "'\\' ORDER BY name"))
        out.push_back(Text(row[0]));
    return out;
}

std::vector<std::string> BackendDatabase::ColumnNames(const std::string& table) {
    std::vector<std::string> out;
    for (auto& row : Query("SELECT lower(name) FROM pragma_table_info(?) ORDER BY cid", {table}))
        out.push_back(Text(row[0]));
    return out;
}

}  // namespace Server::Backend
