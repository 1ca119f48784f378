#pragma once
// A small SQLite wrapper for the embedded backend: one connection, prepared statements with
// bound parameters only (no text is ever spliced into SQL), and transactions.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Server::Backend {

using namespace Server::Backend;

class BackendDatabase {
public:
    using Value = std::variant<std::nullptr_t, int64_t, std::string>;
    using Row = std::vector<Value>;

    // ":memory:" for an in-memory database. Throws std::runtime_error when it cannot be opened.
    explicit BackendDatabase(const std::filesystem::path& path);
    ~BackendDatabase();
    BackendDatabase(const BackendDatabase&) = delete;
    BackendDatabase& operator=(const BackendDatabase&) = delete;

    // Runs statements without parameters (schema).
    void ExecScript(const std::string& sql);
    // Runs one statement with parameters; returns the changed row count.
    int Exec(const std::string& sql, const std::vector<Value>& params = {});
    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {});
    std::optional<Row> QueryOne(const std::string& sql, const std::vector<Value>& params = {});

    void Begin();
    void Commit();
    void Rollback();

    static std::string Text(const Value& v);
    static int64_t Int(const Value& v);
    static bool IsNull(const Value& v) { return std::holds_alternative<std::nullptr_t>(v); }

private:
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Value>& params);
    sqlite3* _db = nullptr;
};

// Commits on Commit(), rolls back when left without it.
class Transaction {
public:
    explicit Transaction(BackendDatabase& db) : _db(db) { _db.Begin(); }
    ~Transaction() {
        if (!_done) {
            try {
                _db.Rollback();
            } catch (...) {
            }
        }
    }
    void Commit() {
        _db.Commit();
        _done = true;
    }

private:
    BackendDatabase& _db;
    bool _done = false;
};

}  // namespace Server::Backend
