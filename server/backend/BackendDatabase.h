#pragma once
// The SQLite store, the embedded backend's default: one connection to a file in the data folder
// (or in memory), write-ahead log, a busy timeout, and write transactions that take the write
// lock at their start so that two processes on one file wait for each other instead of failing
// half-way.
#include <filesystem>
#include <string>

#include "server/backend/BackendStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Server::Backend {

using namespace Server::Backend;

class BackendDatabase final : public BackendStore {
public:
    // ":memory:" for an in-memory database. Throws std::runtime_error when it cannot be opened.
    explicit BackendDatabase(const std::filesystem::path& path);
    ~BackendDatabase() override;
    BackendDatabase(const BackendDatabase&) = delete;
    BackendDatabase& operator=(const BackendDatabase&) = delete;

    StoreKind Kind() const override { return StoreKind::Sqlite; }
    std::string Description() const override;

    void ExecScript(const std::string& sql) override;
    int Exec(const std::string& sql, const std::vector<Value>& params = {}) override;
    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) override;

    void Begin(TransactionMode mode = TransactionMode::Write) override;
    void Commit() override;
    void Rollback() override;

    std::vector<std::string> TableNames() override;
    std::vector<std::string> ColumnNames(const std::string& table) override;
    void PrepareForWrites() override;

private:
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<Value>& params);
    [[noreturn]] void Fail(int rc) const;
    sqlite3* _db = nullptr;
    std::filesystem::path _path;
};

}  // namespace Server::Backend
