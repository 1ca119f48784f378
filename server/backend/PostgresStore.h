#pragma once
// The PostgreSQL store, for a backend shared by many players and server processes: one libpq
// connection, `?` parameters sent as $1..$n, write transactions at SERIALIZABLE. A serialisation
// failure or deadlock is a StoreConflict (the server runs the operation again); a lost
// connection is a StoreUnavailable, and the next transaction reconnects.
#include <string>
#include <unordered_map>

#include "server/backend/BackendStore.h"

typedef struct pg_conn PGconn;

namespace Server::Backend {

using namespace Server::Backend;

class PostgresStore final : public BackendStore {
public:
    // Throws StoreUnavailable (with the URL's password left out) when it cannot connect.
    explicit PostgresStore(std::string url);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    StoreKind Kind() const override { return StoreKind::Postgres; }
    std::string Description() const override;

    void ExecScript(const std::string& sql) override;
    int Exec(const std::string& sql, const std::vector<Value>& params = {}) override;
    std::vector<Row> Query(const std::string& sql, const std::vector<Value>& params = {}) override;

    void Begin(TransactionMode mode = TransactionMode::Write) override;
    void Commit() override;
    void Rollback() override;

    std::vector<std::string> TableNames() override;
    std::vector<std::string> ColumnNames(const std::string& table) override;

    // `?` placeholders as $1..$n; a `?` inside a quoted literal or name stays.
    static std::string NumberedPlaceholders(const std::string& sql);

private:
    void Connect();
    void EnsureConnected();
    std::vector<Row> Run(const std::string& sql, const std::vector<Value>& params, int* changed);
    const std::string& Translated(const std::string& sql);

    std::string _url;
    PGconn* _conn = nullptr;
    bool _inTransaction = false;
    std::unordered_map<std::string, std::string> _translated;
};

}  // namespace Server::Backend
