/*
 * Runs SQL over one libpq connection and turns libpq's failures into the exceptions callers act
 * on. Exec and Query both go through Run, which numbers the placeholders, binds the parameters,
 * sends the statement and converts the rows; Begin, Commit and Rollback send plain text through
 * ExecScript. Both paths first make sure there is a connection, and _inTransaction decides whether
 * a lost one may be replaced. Begin sets that flag and Commit or Rollback clears it, so a
 * transaction that fails halfway has to be rolled back before the store will reconnect. The code
 * takes no lock of its own.
 */
#include "server/backend/PostgresStore.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>

namespace Server::Backend {

using namespace Server::Backend;

namespace {

// PostgreSQL's fixed type numbers for its integer types. Run tags integer parameters with the
// first and uses all three to recognise integer columns in a result.
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;

// Frees the result on each way out, including the throws in Run and ExecScript. PQclear accepts
// null, so a call that returned no result needs no special case.
struct ResultGuard {
    PGresult* result;
    ~ResultGuard() { PQclear(result); }
};

// libpq's messages end in a newline and may run over several lines; a log line wants one.
std::string OneLine(const char* text) {
    std::string s = text ? text : "";
    for (auto& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

void IgnoreNotice(void*, const char*) {}

// Only the primary message and the code: the detail lines may quote the values of a row, which
// would carry player data into a log line.
std::string Why(const PGresult* result, const PGconn* conn, const std::string& code) {
    // Without a result, or without a primary field in it, the connection's own message is used;
    // that is where libpq reports trouble it met before the server could answer.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string why = "backend database: " + OneLine(primary ? primary : PQerrorMessage(conn));
    if (!code.empty()) why += " (SQLSTATE " + code + ")";
    return why;
}

}  // namespace

PostgresStore::PostgresStore(std::string url) : _url(std::move(url)) {
    Connect();
}

PostgresStore::~PostgresStore() {
    if (_conn) PQfinish(_conn);
}

std::string PostgresStore::Description() const {
    return "PostgreSQL " + RedactedUrl(_url);
}

void PostgresStore::Connect() {
    if (_conn) PQfinish(_conn);
    _conn = PQconnectdb(_url.c_str());
    if (!_conn || PQstatus(_conn) != CONNECTION_OK) {
        // The message is copied before PQfinish, which frees the text it points to. The connection
        // is then released and nulled here because the destructor does not run when the
        // constructor throws, and because a null _conn makes the next EnsureConnected try again.
        const std::string why = _conn ? OneLine(PQerrorMessage(_conn)) : "out of memory";
        if (_conn) PQfinish(_conn);
        _conn = nullptr;
        throw StoreUnavailable("cannot connect to " + Description() + ": " + why);
    }
    // "relation already exists, skipping" and the like would go to stderr otherwise.
    PQsetNoticeProcessor(_conn, IgnoreNotice, nullptr);
}

void PostgresStore::EnsureConnected() {
    if (_conn && PQstatus(_conn) == CONNECTION_OK) return;
    // Inside a transaction a new connection would run the rest outside it.
    if (_inTransaction) throw StoreUnavailable("the connection to the backend database was lost");
    Connect();
}

// Translates each distinct statement text once and keeps the result for the life of the store. The
// returned reference stays valid while more entries are added, since an unordered_map does not
// move its elements when it grows.
const std::string& PostgresStore::Translated(const std::string& sql) {
    auto it = _translated.find(sql);
    if (it == _translated.end()) it = _translated.emplace(sql, NumberedPlaceholders(sql)).first;
    return it->second;
}

// Walks the text once, remembering which quote character is open. For example, a = ? AND b = '?'
// AND c = ? becomes a = $1 AND b = '?' AND c = $2, so parameters must be given in the order their
// marks appear.
std::string PostgresStore::NumberedPlaceholders(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            out += c;
            if (c == quote) quote = 0;  // a doubled quote closes and reopens: the same result
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == '?') {
            out += '$' + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<BackendStore::Row> PostgresStore::Run(const std::string& sql, const std::vector<Value>& params,
                                                  int* changed) {
    EnsureConnected();
    // Sized up front and not resized afterwards, because values holds pointers into these strings.
    // String parameters are not copied: their pointers lead into params, which outlives the call
    // to libpq.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    // Type 0 lets the server infer the type from the statement. A parameter that is neither an
    // integer nor a string keeps its null pointer, which libpq sends as SQL NULL.
    std::vector<Oid> types(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        if (std::holds_alternative<int64_t>(params[i])) {
            texts[i] = std::to_string(std::get<int64_t>(params[i]));
            values[i] = texts[i].c_str();
            types[i] = kInt8;
        } else if (std::holds_alternative<std::string>(params[i])) {
            values[i] = std::get<std::string>(params[i]).c_str();
        }
    }
    // The last argument asks for results in text form, which is why integer columns are parsed
    // from digits below.
    ResultGuard r{PQexecParams(_conn, Translated(sql).c_str(), static_cast<int>(params.size()), types.data(),
                               values.data(), nullptr, nullptr, 0)};
    const auto status = r.result ? PQresultStatus(r.result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The code is empty when the failure arose in libpq rather than on the server; the
        // connection's status then decides which exception is thrown.
        const char* state = r.result ? PQresultErrorField(r.result, PG_DIAG_SQLSTATE) : nullptr;
        const std::string code = state ? state : "";
        const std::string why = Why(r.result, _conn, code);
        // 40001 serialisation failure, 40P01 deadlock; 25P02 is a transaction already aborted by
        // one of them that somebody went on using.
        if (code == "40001" || code == "40P01" || code == "25P02") throw StoreConflict(why);
        // 08: connection errors; 57P01..57P03: the server shuts down, crashed or is starting.
        if (PQstatus(_conn) != CONNECTION_OK || code.rfind("08", 0) == 0 || code.rfind("57P0", 0) == 0)
            throw StoreUnavailable(why);
        // What remains, such as a constraint violation or a syntax error, would fail the same way
        // again, so it is neither a conflict nor an outage.
        throw std::runtime_error(why);
    }
    if (changed) {
        // PQcmdTuples gives an empty string for statements without a row count, such as CREATE
        // TABLE; that counts as 0.
        const char* tuples = PQcmdTuples(r.result);
        *changed = tuples && *tuples ? std::atoi(tuples) : 0;
    }
    std::vector<Row> rows;
    const int nrows = PQntuples(r.result);
    const int ncols = PQnfields(r.result);
    rows.reserve(static_cast<size_t>(nrows));
    for (int i = 0; i < nrows; ++i) {
        Row row;
        row.reserve(static_cast<size_t>(ncols));
        for (int c = 0; c < ncols; ++c) {
            if (PQgetisnull(r.result, i, c)) {
                row.emplace_back(nullptr);
                continue;
            }
            const char* text = PQgetvalue(r.result, i, c);
            // The column's type picks the value's type, not its content. Types other than the
            // three integers arrive as strings: a boolean as "t" or "f", and SUM over a bigint
            // column too, because PostgreSQL returns it as numeric.
            const Oid type = PQftype(r.result, c);
            if (type == kInt8 || type == kInt4 || type == kInt2)
                row.emplace_back(static_cast<int64_t>(std::strtoll(text, nullptr, 10)));
            else
                row.emplace_back(std::string(text, static_cast<size_t>(PQgetlength(r.result, i, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Uses PQexec, which accepts several statements separated by semicolons but no parameters, so a
// `?` is sent as it stands. Errors are sorted into the same three exceptions as in Run.
void PostgresStore::ExecScript(const std::string& sql) {
    EnsureConnected();
    ResultGuard r{PQexec(_conn, sql.c_str())};
    const auto status = r.result ? PQresultStatus(r.result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const char* state = r.result ? PQresultErrorField(r.result, PG_DIAG_SQLSTATE) : nullptr;
    const std::string code = state ? state : "";
    const std::string why = Why(r.result, _conn, code);
    if (code == "40001" || code == "40P01" || code == "25P02") throw StoreConflict(why);
    if (PQstatus(_conn) != CONNECTION_OK || code.rfind("08", 0) == 0 || code.rfind("57P0", 0) == 0)
        throw StoreUnavailable(why);
    throw std::runtime_error(why);
}

int PostgresStore::Exec(const std::string& sql, const std::vector<Value>& params) {
    int changed = 0;
    Run(sql, params, &changed);
    return changed;
}

std::vector<BackendStore::Row> PostgresStore::Query(const std::string& sql,
                                                    const std::vector<Value>& params) {
    return Run(sql, params, nullptr);
}

void PostgresStore::Begin(TransactionMode mode) {
    const char* begin = mode == TransactionMode::Read    ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"
                        : mode == TransactionMode::Write ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                                                         : "BEGIN ISOLATION LEVEL READ COMMITTED";
    EnsureConnected();
    try {
        ExecScript(begin);
    } catch (const StoreUnavailable&) {
        // A connection that went stale while idle (the server restarted) shows it only now;
        // nothing has been done yet, so one new connection may carry on.
        Connect();
        ExecScript(begin);
    }
    // Set once BEGIN has succeeded. From here on EnsureConnected refuses to replace a lost
    // connection.
    _inTransaction = true;
}

void PostgresStore::Commit() {
    // Whatever COMMIT answers, the transaction is over.
    _inTransaction = false;
    ExecScript("COMMIT");
}

void PostgresStore::Rollback() {
    _inTransaction = false;
    // With the connection gone there is nothing to send: the server drops an open transaction when
    // its session ends. Clearing the flag first lets the next Begin reconnect.
    if (!_conn || PQstatus(_conn) != CONNECTION_OK) return;
    ExecScript("ROLLBACK");
}

// Views and tables of other schemas are left out. Names come back in lower case and sorted.
std::vector<std::string> PostgresStore::TableNames() {
    std::vector<std::string> out;
    for (auto& row : Query(
             "SELECT lower(table_name) FROM information_schema.tables WHERE table_schema = current_schema() "
             "AND table_type = 'BASE TABLE' ORDER BY 1"))
        out.push_back(Text(row[0]));
    return out;
}

// The stored name is lowered but the argument is not, so the table must be given in lower case. An
// unknown table gives an empty list, not an error.
std::vector<std::string> PostgresStore::ColumnNames(const std::string& table) {
    std::vector<std::string> out;
    for (auto& row : Query("SELECT lower(column_name) FROM information_schema.columns WHERE table_schema = "
                           "current_schema() "
                           "AND lower(table_name) = ? ORDER BY ordinal_position",
                           {table}))
        out.push_back(Text(row[0]));
    return out;
}

}  // namespace Server::Backend
