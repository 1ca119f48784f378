#pragma once
// The backend's storage, one interface for the embedded SQLite file and a shared PostgreSQL
// database: statements with `?` parameters only (no text is ever spliced into SQL), rows of
// null, 64-bit integer or text values, and transactions. Not thread-safe: the server serialises
// its calls. Errors a caller can act on have types of their own: a lost race with another
// process (run the whole operation again) and an unreachable database (try again later).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Server::Backend {

using namespace Server::Backend;

enum class StoreKind { Sqlite, Postgres };

// How a transaction starts. Write takes the write lock (SQLite) or runs serialisable
// (PostgreSQL); Schema sees other processes' committed changes statement by statement, for
// migrations behind a lock.
enum class TransactionMode { Read, Write, Schema };

// Another transaction got in the way (a serialisation failure, a deadlock, a busy file); nothing
// of this one was kept, and running it again from its start may succeed.
class StoreConflict : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database cannot be reached (down, restarting, connection lost); nothing of the transaction
// in flight was kept. The store reconnects by itself on a later call.
class StoreUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database holds something other than this backend's schema, or a newer version of it; it
// was refused before anything was written.
class StoreSchemaRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BackendStore {
public:
    using Value = std::variant<std::nullptr_t, int64_t, std::string>;
    using Row = std::vector<Value>;

    virtual ~BackendStore() = default;

    virtual StoreKind Kind() const = 0;
    // Where the data lives, for logs: a file name or a connection URL without its password.
    virtual std::string Description() const = 0;

    // Runs statements without parameters (schema).
    virtual void ExecScript(const std::string& sql) = 0;
    // Runs one statement with parameters; returns the changed row count.
    virtual int Exec(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    virtual std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    std::optional<Row> QueryOne(const std::string& sql, const std::vector<Value>& params = {});

    virtual void Begin(TransactionMode mode = TransactionMode::Write) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    // The names of the tables of the current schema, lower case, the engine's own left out.
    virtual std::vector<std::string> TableNames() = 0;
    virtual std::vector<std::string> ColumnNames(const std::string& table) = 0;
    // Called once the schema is known to be ours, before the first write (SQLite turns on its
    // write-ahead log here, which would otherwise rewrite a foreign file's header).
    virtual void PrepareForWrites() {}

    static std::string Text(const Value& v);
    static int64_t Int(const Value& v);
    static bool IsNull(const Value& v) { return std::holds_alternative<std::nullptr_t>(v); }
};

// "sqlite:PATH", "sqlite::memory:", or a PostgreSQL connection URL ("postgresql://..." or
// "postgres://..."). Throws std::runtime_error (never showing a password) when it cannot open.
std::unique_ptr<BackendStore> OpenBackendStore(const std::string& url);

// A connection URL fit for a log line: the password, in the user part or as a parameter, is
// replaced by "***".
std::string RedactedUrl(const std::string& url);

// Commits on Commit(), rolls back when left without it.
class Transaction {
public:
    explicit Transaction(BackendStore& db, TransactionMode mode = TransactionMode::Write) : _db(db) {
        _db.Begin(mode);
    }
    ~Transaction() {
        if (!_done) {
            try {
                _db.Rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        // A commit that fails may leave the transaction open (a busy SQLite file): the destructor
        // then rolls it back.
        _db.Commit();
        _done = true;
    }

private:
    BackendStore& _db;
    bool _done = false;
};

}  // namespace Server::Backend
