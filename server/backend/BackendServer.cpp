/*
 * Keeps players, identities, sessions, player data, statistics, title data and mails in one SQL
 * store and runs registered functions on them. A typical call checks its arguments and then enters
 * Atomically, which takes the mutex, opens a transaction and repeats the body after a lost race.
 * Inside, REQUIRE_SESSION turns the ticket into a player id, and the helpers whose names end in
 * Locked read and write in that same transaction, which is committed only when the body returns
 * success. The constructor migrates the schema before anything else uses the store.
 * FunctionContext gives a function the store within its caller's transaction.
 */
#include "server/backend/BackendServer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/text/Base64.h"
#include "platform/text/BoundedJson.h"
#include "platform/text/Crypto.h"
#include "platform/text/Guid.h"
#include "server/backend/BackendDatabase.h"
#include "server/backend/BackendStore.h"

namespace Server::Backend {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

using json = nlohmann::json;
using V = BackendStore::Value;

namespace {

// Counted in bytes. IsValidKey applies it to user data keys, statistic names and leaderboard names
// alike.
constexpr size_t kMaxKeyLength = 64;
// 524288 bytes for one value. The HTTP layer takes bodies of up to 1048576 bytes, so two values of
// full size do not fit into one request there.
constexpr size_t kMaxValueLength = 512 * 1024;
constexpr int kDefaultLeaderboardPage = 10;
// Larger requests are cut to this number, not refused.
constexpr int kMaxLeaderboardPage = 100;

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 are where char is signed.
std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Keeps the half-open range from a to b. For text that is all white space both meet, and the
// result is empty.
std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string NormaliseEmail(const std::string& email) {
    return Lower(Trim(email));
}

bool IsValidEmail(const std::string& email) {
    if (email.size() < 3 || email.size() > 254) return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const auto domain = email.substr(at + 1);
    if (domain.empty() || domain.find('.') == std::string::npos || domain.front() == '.' ||
        domain.back() == '.')
        return false;
    // QueueMailLocked writes the address into the "To:" line of a mail, where a line break would
    // start a new header line.
    return std::none_of(email.begin(), email.end(),
                        [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c < 32; });
}

// One to 64 printable bytes; an empty name is refused.
bool IsValidKey(const std::string& key) {
    return !key.empty() && key.size() <= kMaxKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
        return std::isprint(static_cast<unsigned char>(c));
    });
}

// Keys whose content only the server's functions write.
bool IsServerOwnedKey(const std::string& key) {
    // UpdateUserData refuses these keys for writing and for removal. FunctionContext::SetData does
    // not ask here, which is how functions write them.
    return key == "MailInventory" || key == "Storage" || key == "SEIWalletData";
}

}  // namespace

// These texts are stored in identities.provider and compared again in AccountInfoLocked, so
// changing one would cut existing accounts off from their links. Custom ids use the fourth text,
// "custom", which has no enumerator.
const char* ProviderName(IdentityProvider provider) {
    switch (provider) {
        case IdentityProvider::Google:
            return "google";
        case IdentityProvider::Apple:
            return "apple";
        case IdentityProvider::Facebook:
            return "facebook";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new provider lacks its case.
    return "unknown";
}

// The order of the steps matters: the clock must be set before Migrate, which records when each
// version was applied, and the tables must exist before title data and administrators are written.
BackendServer::BackendServer(BackendSettings settings, std::unique_ptr<BackendStore> store,
                             const std::filesystem::path& contentDir)
    : _settings(std::move(settings)), _db(std::move(store)) {
    if (!_db) throw std::runtime_error("backend server without a store");
    // Milliseconds since the Unix epoch, the unit of the columns whose names end in _ms.
    _clock = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    Migrate();
    SeedTitleData(contentDir);
    // An id without a player row updates nothing, so a player created later gets the role only at
    // a following start. Taking an id off the list does not take the role away, since this loop
    // only grants it.
    for (const auto& id : _settings.AdministratorPlayerIds) SetAdministrator(id, true);
}

BackendServer::BackendServer(BackendSettings settings, const std::filesystem::path& databasePath,
                             const std::filesystem::path& contentDir)
    : BackendServer(std::move(settings), std::make_unique<BackendDatabase>(databasePath), contentDir) {}

BackendServer::~BackendServer() = default;

namespace {

// Counts the first attempt too, and serves both Atomically and Migrate.
constexpr int kMaxAttempts = 12;

// The tables of the first schema version and the columns it reads: a database from before the
// version table holds these and nothing else.
const std::map<std::string, std::vector<std::string>>& FirstVersionTables() {
    // Names are in lower case because TableNames and ColumnNames return them so. The list
    // describes version 1 and stays as it is when later migrations add tables or columns.
    static const std::map<std::string, std::vector<std::string>> tables = {
        {"players",
         {"id", "created_ms", "last_login_ms", "display_name", "login_email", "password_hash",
          "contact_email", "contact_status", "is_admin"}},
        {"identities", {"provider", "subject", "player_id"}},
        {"sessions", {"ticket_hash", "player_id", "expires_ms"}},
        {"tags", {"player_id", "tag"}},
        {"player_data", {"player_id", "scope", "key", "value", "updated_ms"}},
        {"statistics", {"player_id", "name", "value", "updated_ms"}},
        {"title_data", {"key", "value"}},
        {"outbox", {"id", "to_email", "template", "created_ms"}},
    };
    return tables;
}

// One schema step. Both scripts have to lead to the same tables and columns, because most queries
// here are written once for both databases.
struct Migration {
    int Version;
    const char* Sqlite;
    const char* Postgres;
};

// Each version's change, for both dialects. The first is written so that a database from before
// the version table (which holds it already) passes through unchanged.
const std::vector<Migration>& Migrations() {
    // The scripts run in list order, and Migrate takes the last entry as the latest version, so a
    // new step goes at the end with the highest number. A step already applied is not run again:
    // an edit to an old entry reaches only databases that have not passed it.
    static const std::vector<Migration> migrations = {
        {1, R"SQL(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, created_ms INTEGER NOT NULL, last_login_ms INTEGER NOT NULL DEFAULT 0,
  display_name TEXT, login_email TEXT UNIQUE, password_hash TEXT,
  contact_email TEXT, contact_status TEXT NOT NULL DEFAULT '', is_admin INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS identities (
  provider TEXT NOT NULL, subject TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),
  PRIMARY KEY (provider, subject));
CREATE TABLE IF NOT EXISTS sessions (
  ticket_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tags (player_id TEXT NOT NULL, tag TEXT NOT NULL, PRIMARY KEY (player_id, tag));
CREATE TABLE IF NOT EXISTS player_data (
  player_id TEXT NOT NULL, scope INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, scope, key));
CREATE TABLE IF NOT EXISTS statistics (
  player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL, updated_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, name));
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (name, value DESC, updated_ms ASC);
CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS outbox (id INTEGER PRIMARY KEY, to_email TEXT NOT NULL, template TEXT NOT NULL, created_ms INTEGER NOT NULL);
)SQL",
         // SQLite's rowid keeps insertion order; PostgreSQL needs a column for it.
         R"SQL(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, created_ms BIGINT NOT NULL, last_login_ms BIGINT NOT NULL DEFAULT 0,
  display_name TEXT, login_email TEXT UNIQUE, password_hash TEXT,
  contact_email TEXT, contact_status TEXT NOT NULL DEFAULT '', is_admin BIGINT NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS identities (
  seq BIGINT GENERATED BY DEFAULT AS IDENTITY,
  provider TEXT NOT NULL, subject TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),
  PRIMARY KEY (provider, subject));
CREATE TABLE IF NOT EXISTS sessions (
  ticket_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, expires_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS tags (
  seq BIGINT GENERATED BY DEFAULT AS IDENTITY,
  player_id TEXT NOT NULL, tag TEXT NOT NULL, PRIMARY KEY (player_id, tag));
CREATE TABLE IF NOT EXISTS player_data (
  player_id TEXT NOT NULL, scope BIGINT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, scope, key));
CREATE TABLE IF NOT EXISTS statistics (
  player_id TEXT NOT NULL, name TEXT NOT NULL, value BIGINT NOT NULL, updated_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, name));
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (name, value DESC, updated_ms ASC);
CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS outbox (
  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, to_email TEXT NOT NULL, template TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
)SQL"},
        // Identity-token nonces, so that a token replayed to another server process is refused too;
        // indexes for the purges of old sessions and nonces, which would otherwise read (and, at
        // SERIALIZABLE, lock) the whole table on every sign-in.
        {2, R"SQL(
CREATE TABLE token_nonces (nonce TEXT PRIMARY KEY, forget_at INTEGER NOT NULL, spent INTEGER NOT NULL);
CREATE INDEX token_nonces_forget ON token_nonces (forget_at);
CREATE INDEX sessions_expiry ON sessions (expires_ms);
)SQL",
         R"SQL(
CREATE TABLE token_nonces (nonce TEXT PRIMARY KEY, forget_at BIGINT NOT NULL, spent BIGINT NOT NULL);
CREATE INDEX token_nonces_forget ON token_nonces (forget_at);
CREATE INDEX sessions_expiry ON sessions (expires_ms);
)SQL"},
        // Analytics events, keyed by the sending install's own numbering so that a batch sent again
        // (an answer lost on the way back) is stored once.
        {3, R"SQL(
CREATE TABLE analytics_events (
  player_id TEXT NOT NULL, install_id TEXT NOT NULL, seq INTEGER NOT NULL, name TEXT NOT NULL,
  params TEXT NOT NULL, client_ms INTEGER NOT NULL, received_ms INTEGER NOT NULL,
  PRIMARY KEY (player_id, install_id, seq));
)SQL",
         R"SQL(
CREATE TABLE analytics_events (
  player_id TEXT NOT NULL, install_id TEXT NOT NULL, seq BIGINT NOT NULL, name TEXT NOT NULL,
  params TEXT NOT NULL, client_ms BIGINT NOT NULL, received_ms BIGINT NOT NULL,
  PRIMARY KEY (player_id, install_id, seq));
)SQL"},
        // The mails the server would send now carry their text (with the link), and the tokens of
        // those links are kept by their hash only.
        {4, R"SQL(
ALTER TABLE outbox ADD COLUMN body TEXT NOT NULL DEFAULT '';
CREATE TABLE mail_tokens (
  token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, kind TEXT NOT NULL, email TEXT NOT NULL,
  expires_ms INTEGER NOT NULL);
)SQL",
         R"SQL(
ALTER TABLE outbox ADD COLUMN body TEXT NOT NULL DEFAULT '';
CREATE TABLE mail_tokens (
  token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL, kind TEXT NOT NULL, email TEXT NOT NULL,
  expires_ms BIGINT NOT NULL);
)SQL"},
    };
    return migrations;
}

// Any number; it only has to be the same in every server process.
constexpr int64_t kMigrationLockKey = 7260581;

}  // namespace

// Runs the body in one transaction and commits when it returns success. After a StoreConflict the
// body runs again from the start, so it must not leave effects outside the database that a second
// run would double. Running out of attempts and an unreachable store become a ServiceUnavailable
// outcome; other exceptions, such as a FunctionError, pass through to the caller with nothing
// committed.
template <class T, class Body>
Outcome<T> BackendServer::Atomically(TransactionMode mode, Body&& body) const {
    // Held for the whole transaction and the pauses between attempts, so calls on one server
    // object run one after another. Nested calls and LinkIdentityToken come here with the mutex
    // already held by the same thread, so it has to be a recursive one.
    std::lock_guard lock(_mutex);
    // A nested call joins the outer transaction and its mode is ignored. Its failure alone undoes
    // nothing: the outer body decides what is committed, and a conflict thrown here goes up to the
    // outermost call, which repeats everything.
    if (_transactionDepth > 0) return body();
    // Seeded per thread from the random device, so that competing processes do not draw the same
    // row of pauses.
    thread_local std::minstd_rand jitter(std::random_device{}());
    for (int attempt = 1;; ++attempt) {
        try {
            // The destructor lowers the count even when the body throws. If it stayed raised, the
            // next call would take itself for a nested one and run without a transaction.
            struct Depth {
                int& depth;
                explicit Depth(int& d) : depth(d) { ++depth; }
                ~Depth() { --depth; }
            } depth(_transactionDepth);
            Transaction tx(*_db, mode);
            Outcome<T> out = body();
            // A refusal leaves the scope without Commit, so whatever the body wrote before it is
            // dropped.
            if (out.Ok()) tx.Commit();
            return out;
        } catch (const StoreConflict& e) {
            // The last conflict is turned into an error outcome, because callers expect to be told
            // of a busy store by value and not by exception.
            if (attempt >= kMaxAttempts) {
                Debug::LogWarning("[Backend] a transaction lost " + std::to_string(attempt) +
                                  " races in a row and was given up: " + e.what());
                return Outcome<T>::Failure(BackendErrorCode::ServiceUnavailable,
                                           "The backend is busy; try again");
            }
            // Two processes that lost to each other would meet again at once without a random pause.
            const int ceiling = std::min(50, 1 << std::min(attempt, 6));
            // The ceiling is 2, 4, 8, 16 and 32 ms after the first five attempts and 50 ms from
            // then on, and the pause is 1 ms up to the ceiling. Over the eleven pauses between
            // twelve attempts that makes at most 362 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(1 + static_cast<int>(jitter() % ceiling)));
        } catch (const StoreUnavailable& e) {
            // Not repeated here: the client is told to try again instead of holding the mutex
            // through an outage.
            Debug::LogWarning(std::string("[Backend] ") + e.what());
            return Outcome<T>::Failure(BackendErrorCode::ServiceUnavailable,
                                       "The backend's database is unavailable; try again");
        }
    }
}

// Works in two stages. It first only looks, and refuses a database that holds something else or a
// newer schema; then it creates the version table and runs the outstanding steps in one
// transaction. The refusals come first so that a foreign database is left as it was.
void BackendServer::Migrate() {
    std::lock_guard lock(_mutex);
    const auto tables = _db->TableNames();
    const bool versioned = std::find(tables.begin(), tables.end(), "schema_version") != tables.end();
    const int latest = Migrations().back().Version;
    // Without a version table the database is either empty, where the loop has nothing to do, or
    // it must hold only tables of version 1.
    if (!versioned) {
        for (const auto& table : tables) {
            auto known = FirstVersionTables().find(table);
            if (known == FirstVersionTables().end())
                throw StoreSchemaRefused("the backend database holds another schema (table " + table + ")");
            const auto columns = _db->ColumnNames(table);
            // Only a missing column is a reason to refuse; additional ones pass.
            for (const auto& column : known->second)
                if (std::find(columns.begin(), columns.end(), column) == columns.end())
                    throw StoreSchemaRefused("the backend database holds another schema (table " + table +
                                             " has no column " + column + ")");
        }
    } else if (auto row = _db->QueryOne("SELECT MAX(version) FROM schema_version");
               row && BackendStore::Int((*row)[0]) > latest) {
        // A newer server has changed the schema in ways this one does not know, so it must not
        // write there. An equal version passes.
        throw StoreSchemaRefused("the backend database has schema version " +
                                 std::to_string(BackendStore::Int((*row)[0])) +
                                 ", newer than this server's " + std::to_string(latest));
    }
    // Comes after the checks because it can alter the file: for SQLite it turns on the write-ahead
    // log, a setting the database file keeps.
    _db->PrepareForWrites();
    const bool postgres = _db->Kind() == StoreKind::Postgres;
    for (int attempt = 1;; ++attempt) {
        try {
            // For SQLite this mode begins with BEGIN IMMEDIATE, so the second of two starting
            // processes waits for the write lock. PostgreSQL gets the advisory lock below, which
            // is released by itself when the transaction ends.
            Transaction tx(*_db, TransactionMode::Schema);
            // Two server processes starting at once must not both migrate.
            if (postgres) _db->Query("SELECT pg_advisory_xact_lock(?)", {kMigrationLockKey});
            _db->ExecScript(postgres
                                ? "CREATE TABLE IF NOT EXISTS schema_version (version BIGINT PRIMARY KEY, "
                                  "applied_ms BIGINT NOT NULL)"
                                : "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, "
                                  "applied_ms INTEGER NOT NULL)");
            // Read again under the lock, because another process may have migrated since the first
            // look. MAX over a table without rows is NULL, which COALESCE turns into 0, so that
            // every step is run.
            auto row = _db->QueryOne("SELECT COALESCE(MAX(version), 0) FROM schema_version");
            const int64_t current = row ? BackendStore::Int((*row)[0]) : 0;
            if (current > latest)
                throw StoreSchemaRefused("the backend database has schema version " +
                                         std::to_string(current) + ", newer than this server's " +
                                         std::to_string(latest));
            for (const auto& m : Migrations()) {
                // A database at version 2 runs steps 3 and 4. One from before the version table
                // counts as 0 and also runs step 1, whose IF NOT EXISTS clauses leave its tables
                // alone.
                if (m.Version <= current) continue;
                _db->ExecScript(postgres ? m.Postgres : m.Sqlite);
                // Written in the same transaction as the step itself, so a failure half-way leaves
                // neither the change nor the row that claims it.
                _db->Exec("INSERT INTO schema_version (version, applied_ms) VALUES (?, ?)",
                          {int64_t(m.Version), _clock()});
            }
            tx.Commit();
            return;
        } catch (const StoreConflict&) {
            // The pauses grow from 10 to 110 ms, 660 ms in all. The last conflict is thrown on,
            // which makes the constructor fail.
            if (attempt >= kMaxAttempts) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
        }
    }
}

// Loads each .json file under its name without the extension. Files directly in TitleData go into
// the title_data table, which clients can read; files in its Server folder stay in memory and are
// reached through FunctionContext::ServerData. Each start overwrites the stored value of a key
// that has a file, while keys without a file keep theirs.
void BackendServer::SeedTitleData(const std::filesystem::path& contentDir) {
    const auto dir = contentDir / "TitleData";
    std::error_code ec;
    // Only a warning: the server then works with the title data that the table already holds, and
    // the Server folder is not looked at either.
    if (!std::filesystem::is_directory(dir, ec)) {
        Debug::LogWarning("[Backend] no title data folder in the content");
        return;
    }
    // A file that does not parse gives nullopt, so it costs its own key and not the whole start.
    auto readJson = [](const std::filesystem::path& p) -> std::optional<json> {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        auto j = Platform::BoundedJson::Parse(ss.str());
        if (j.is_discarded()) {
            Debug::LogError("[Backend] title data file is not JSON, skipped: " + p.filename().string());
            return std::nullopt;
        }
        return j;
    };
    // When the folder cannot be opened, ec takes the error and the list is empty.
    std::vector<std::filesystem::directory_entry> entries(std::filesystem::directory_iterator(dir, ec), {});
    // The order in which a folder is listed is unspecified; sorting makes each start write the
    // rows in the same order.
    std::sort(entries.begin(), entries.end());
    std::vector<std::pair<std::string, std::string>> titleData;
    for (const auto& entry : entries) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The value stored is the parser's compact form, not the bytes of the file. Reading is
        // finished before the transaction begins, so a repeated attempt does not touch the files
        // again.
        if (auto j = readJson(entry.path())) titleData.emplace_back(entry.path().stem().string(), j->dump());
    }
    // All keys are written in one transaction, so a reader does not meet a mix of old and new
    // content.
    auto seeded = Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        for (const auto& [key, value] : titleData)
            _db->Exec(
                "INSERT INTO title_data (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = "
                "excluded.value",
                {key, value});
        return Outcome<Empty>::Success({});
    });
    // The constructor calls this, so a store that cannot take the title data stops the server from
    // being built.
    if (!seeded.Ok()) throw StoreUnavailable("title data could not be stored: " + seeded.Error.Message);
    const auto serverDir = dir / "Server";
    if (std::filesystem::is_directory(serverDir, ec)) {
        // Needs no sorting, as each file only sets the entry of its own name.
        for (const auto& entry : std::filesystem::directory_iterator(serverDir, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            if (auto j = readJson(entry.path())) _serverData[entry.path().stem().string()] = std::move(*j);
        }
    }
}

// An id without a player changes nothing and is not reported. A failing store is thrown, as there
// is no outcome to return it in.
void BackendServer::SetAdministrator(const std::string& playerId, bool isAdmin) {
    auto done = Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        _db->Exec("UPDATE players SET is_admin = ? WHERE id = ?", {int64_t(isAdmin ? 1 : 0), playerId});
        return Outcome<Empty>::Success({});
    });
    if (!done.Ok())
        throw StoreUnavailable("the administrator role could not be stored: " + done.Error.Message);
}

// Inserts or replaces. A key that also has a file in the content folder returns to the file's
// value at the next start.
void BackendServer::SetTitleData(const std::string& key, const std::string& value) {
    auto done = Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        _db->Exec(
            "INSERT INTO title_data (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = "
            "excluded.value",
            {key, value});
        return Outcome<Empty>::Success({});
    });
    if (!done.Ok()) throw StoreUnavailable("title data could not be stored: " + done.Error.Message);
}

// Tells whether an account is linked to this identity. The answer serves as the known argument of
// SpendTokenNonce, which is why a failed read is not simply answered with false.
bool BackendServer::HasIdentity(IdentityProvider provider, const std::string& subject) const {
    auto found = Atomically<bool>(TransactionMode::Read, [&]() -> Outcome<bool> {
        return Outcome<bool>::Success(IdentityOwnerLocked(ProviderName(provider), subject).has_value());
    });
    // Unknown counts as known: the nonce rule then spends the token rather than letting it be used twice.
    return found.Value.value_or(true);
}

// Decides whether an identity token may be used now. With known set, the first use is accepted and
// the next refused. With known unset, the first use only notes the nonce, the second is accepted
// and spends it, and the third is refused; this leaves room for a sign-in that finds no account
// and a second one that creates it.
bool BackendServer::SpendTokenNonce(const std::string& nonce, int64_t forgetAtSeconds, bool known) {
    auto spent = Atomically<bool>(TransactionMode::Write, [&]() -> Outcome<bool> {
        // Forget times are in seconds and the clock in milliseconds, hence the division. Forgotten
        // nonces are removed on each call, which keeps the table small.
        _db->Exec("DELETE FROM token_nonces WHERE forget_at < ?", {_clock() / 1000});
        auto row = _db->QueryOne("SELECT spent FROM token_nonces WHERE nonce = ?", {nonce});
        if (!row) {
            _db->Exec("INSERT INTO token_nonces (nonce, forget_at, spent) VALUES (?, ?, ?)",
                      {nonce, forgetAtSeconds, int64_t(known ? 1 : 0)});
            return Outcome<bool>::Success(true);
        }
        // Refuses a spent nonce, and also one noted while the identity was unknown if an account
        // has been linked to it since.
        if (BackendStore::Int((*row)[0]) != 0 || known) return Outcome<bool>::Success(false);
        _db->Exec("UPDATE token_nonces SET spent = 1 WHERE nonce = ?", {nonce});
        return Outcome<bool>::Success(true);
    });
    // When the store gave no answer the token is refused, since its nonce could not be recorded.
    return spent.Value.value_or(false);
}

// Replaces an earlier verifier of the same provider. An empty one counts as not configured when a
// token arrives.
void BackendServer::SetIdentityVerifier(IdentityProvider provider, IdentityVerifier verifier) {
    std::lock_guard lock(_mutex);
    _verifiers[provider] = std::move(verifier);
}

// Lookups use the name that PlainFunctionName returns, so functions are registered without a
// "DEV_" or similar prefix. Registering a name again replaces the earlier function.
void BackendServer::RegisterFunction(const std::string& name, FunctionRoad road, bool adminOnly,
                                     ServerFunction function) {
    std::lock_guard lock(_mutex);
    _functions[name] = FunctionDefinition{road, adminOnly, std::move(function)};
}

// Applies to what clients send through UpdatePlayerStatistics; FunctionContext::SetStatistic is
// not bound by it.
void BackendServer::ReserveStatisticPrefix(const std::string& prefix) {
    std::lock_guard lock(_mutex);
    _reservedStatisticPrefixes.push_back(prefix);
}

// UpdateUserTitleDisplayName asks the rule after trimming the name and testing its length. An
// empty function means there is no rule.
void BackendServer::SetDisplayNameRule(std::function<bool(const std::string&)> rule) {
    std::lock_guard lock(_mutex);
    _displayNameRule = std::move(rule);
}

// The clock must give milliseconds since the Unix epoch, as expiry times and stored timestamps are
// worked out from it. It can be set only after construction, so the migration is stamped with the
// system time.
void BackendServer::SetClock(std::function<int64_t()> nowMs) {
    std::lock_guard lock(_mutex);
    _clock = std::move(nowMs);
}

// Takes the mutex because SetClock may replace the function from another thread.
int64_t BackendServer::NowMs() const {
    std::lock_guard lock(_mutex);
    return _clock();
}

// Gives address and template for each row of the outbox, oldest first, confirmation mails
// included. A store that cannot be read gives an empty list, the same as no mails.
std::vector<std::pair<std::string, std::string>> BackendServer::SentRecoveryMails() const {
    using Mails = std::vector<std::pair<std::string, std::string>>;
    auto mails = Atomically<Mails>(TransactionMode::Read, [&]() -> Outcome<Mails> {
        Mails out;
        for (auto& row : _db->Query("SELECT to_email, template FROM outbox ORDER BY id"))
            out.emplace_back(BackendStore::Text(row[0]), BackendStore::Text(row[1]));
        return Outcome<Mails>::Success(std::move(out));
    });
    return mails.Value.value_or(Mails{});
}

// As SentRecoveryMails, with the text. Rows written before schema version 4 have an empty body.
std::vector<OutboxMail> BackendServer::Outbox() const {
    using Mails = std::vector<OutboxMail>;
    auto mails = Atomically<Mails>(TransactionMode::Read, [&]() -> Outcome<Mails> {
        Mails out;
        for (auto& row : _db->Query("SELECT to_email, template, body FROM outbox ORDER BY id"))
            out.push_back(
                {BackendStore::Text(row[0]), BackendStore::Text(row[1]), BackendStore::Text(row[2])});
        return Outcome<Mails>::Success(std::move(out));
    });
    return mails.Value.value_or(Mails{});
}

namespace {
// Declared ahead because FollowMailLink uses it before its definition further down.
std::optional<std::string> PasswordProblem(const std::string& password);
// 48 hours, which is 172800000 ms.
constexpr int64_t kMailLinkLifetimeMs = 48LL * 3600 * 1000;
// The two kinds are stored in mail_tokens.kind and also form the last part of the link's path, so
// renaming one breaks links that are still on their way.
constexpr const char* kConfirmKind = "confirm";
constexpr const char* kResetKind = "reset";

// The token of a link of ours ("...?token=..."); empty when it holds none of the right form.
std::string LinkToken(const std::string& link) {
    // Takes the last "token=" and everything after it (6 is the length of that text). The token
    // must therefore end the link: a further parameter behind it would fail the length test.
    const auto at = link.rfind("token=");
    if (at == std::string::npos) return {};
    std::string token = link.substr(at + 6);
    // QueueMailLocked draws 32 random bytes, written as 64 lower-case hex digits. Other text is
    // turned away before the database is asked.
    if (token.size() != 64 || !std::all_of(token.begin(), token.end(), [](unsigned char c) {
            return std::isdigit(c) || (c >= 'a' && c <= 'f');
        }))
        return {};
    return token;
}
}  // namespace

// Stores a new token by its digest and the mail that carries it, and returns the link. It has to
// run inside the caller's transaction, so that the token, the mail and the caller's own change are
// kept or dropped together.
std::string BackendServer::QueueMailLocked(const std::string& playerId, const std::string& kind,
                                           const std::string& email, const std::string& templateId) {
    const std::string token = Guid::RandomHex(32);
    const int64_t now = _clock();
    // A new mail of one kind makes the older links of that kind void.
    _db->Exec("DELETE FROM mail_tokens WHERE player_id = ? AND kind = ?", {playerId, kind});
    // Clears expired tokens of all players; as it happens with each new mail, no separate clean-up
    // is needed.
    _db->Exec("DELETE FROM mail_tokens WHERE expires_ms < ?", {now});
    _db->Exec(
        "INSERT INTO mail_tokens (token_hash, player_id, kind, email, expires_ms) VALUES (?, ?, ?, ?, ?)",
        {Crypto::Sha256Hex(token), playerId, kind, email, now + kMailLinkLifetimeMs});
    // For the reset kind this gives the base URL, then "/reset?token=" and the 64 digits, the form
    // LinkToken reads back.
    const std::string link = _settings.MailLinkBaseUrl + "/" + kind + "?token=" + token;
    // Any other kind gets the text about the password, and FollowMailLink likewise treats it as a
    // reset. A third kind would need a branch in both places.
    const bool confirm = kind == kConfirmKind;
    std::ostringstream body;
    body << "To: " << email << "\n"
         << "Subject: " << (confirm ? "Confirm your e-mail address" : "Reset your password") << "\n\n"
         << (confirm ? "Follow this link to confirm your e-mail address:"
                     : "Follow this link to choose a new password:")
         << "\n"
         << link << "\n";
    _db->Exec("INSERT INTO outbox (to_email, template, created_ms, body) VALUES (?, ?, ?, ?)",
              {email, templateId, now, body.str()});
    // The files are an additional copy for whatever delivers the mail; with an empty OutboxDir the
    // mail is kept in the database only.
    if (!_settings.OutboxDir.empty()) {
        const std::filesystem::path dir(_settings.OutboxDir);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Named so that the folder lists the mails in the order they were written.
        static std::atomic<int> written{0};
        // Room for six digits and the end mark; the modulo below brings the count back to 000000
        // after 999999.
        char seq[16];
        std::snprintf(seq, sizeof seq, "%06d", written++ % 1000000);
        // The time sorts first and the counter separates mails of one millisecond. Another process
        // has a counter of its own, so the random part keeps two processes on one folder from
        // choosing the same name.
        const auto file =
            dir / (std::to_string(now) + "-" + seq + "-" + Guid::RandomHex(4) + "-" + kind + ".mail");
        std::string error;
        // The database keeps the mail whatever becomes of the file.
        if (!Platform::AtomicFile::Write(file, body.str(), &error))
            Debug::LogWarning("[Backend] could not write a mail to the outbox: " + error);
    }
    return link;
}

// Carries out what a mailed link stands for, confirming a contact address or setting a new
// password, and returns its kind. The token is removed only when that succeeds.
Outcome<std::string> BackendServer::FollowMailLink(const std::string& link,
                                                   const std::optional<std::string>& newPassword) {
    using O = Outcome<std::string>;
    const std::string token = LinkToken(link);
    if (token.empty()) return O::Failure(BackendErrorCode::InvalidParams, "Not a link of this server");
    if (newPassword)
        if (auto p = PasswordProblem(*newPassword)) return O::Failure(BackendErrorCode::InvalidPassword, *p);
    // The slow hash is made before the transaction, so it holds no database lock and is not
    // repeated with the body. The kind of link is not known yet, so a password sent with a
    // confirmation link is hashed and then not used.
    const std::string hash = newPassword ? HashPassword(*newPassword) : std::string();
    return Atomically<std::string>(TransactionMode::Write, [&]() -> O {
        auto row =
            _db->QueryOne("SELECT player_id, kind, email, expires_ms FROM mail_tokens WHERE token_hash = ?",
                          {Crypto::Sha256Hex(token)});
        // Unknown and expired links get the same answer. A link still works in the very
        // millisecond of its expiry.
        if (!row || BackendStore::Int((*row)[3]) < _clock())
            return O::Failure(BackendErrorCode::InvalidParams, "The link is not valid or has expired");
        const std::string playerId = BackendStore::Text((*row)[0]);
        const std::string kind = BackendStore::Text((*row)[1]);
        const std::string email = BackendStore::Text((*row)[2]);
        if (kind == kConfirmKind) {
            // Only the address the mail went to is confirmed, not one the player set since.
            if (_db->Exec(
                    "UPDATE players SET contact_status = 'Confirmed' WHERE id = ? AND contact_email = ?",
                    {playerId, email}) == 0)
                return O::Failure(BackendErrorCode::InvalidParams, "The address has changed since");
        } else {
            // The refusal comes before the token is deleted, so the client can ask for a password
            // and send the same link again.
            if (!newPassword)
                return O::Failure(BackendErrorCode::InvalidPassword, "A new password is required");
            // The address must still be the account's login e-mail. If it has changed since the
            // mail was written, no row matches and the password stays as it is.
            if (_db->Exec("UPDATE players SET password_hash = ? WHERE id = ? AND login_email = ?",
                          {hash, playerId, email}) == 0)
                return O::Failure(BackendErrorCode::AccountNotFound, "User not found");
            // Ends all sessions of the player, so each device has to sign in again with the new
            // password.
            _db->Exec("DELETE FROM sessions WHERE player_id = ?", {playerId});
        }
        // Makes the link work once, in the same transaction as the change it allowed.
        _db->Exec("DELETE FROM mail_tokens WHERE token_hash = ?", {Crypto::Sha256Hex(token)});
        return O::Success(kind);
    });
}

// ---- passwords -------------------------------------------------------------------------

std::string BackendServer::HashPassword(const std::string& password) const {
    // A fresh salt for each password, so equal passwords are stored as different texts. The hex
    // text itself, not the bytes it stands for, goes into the derivation.
    const std::string salt = Guid::RandomHex(16);
    const auto hash = Crypto::Pbkdf2Sha256(password, salt, _settings.PasswordIterations, 32);
    // Four fields parted by $, a character Base64 does not use. The iteration count is stored with
    // the hash, so a change of the setting affects new passwords while old ones can still be
    // checked.
    return "pbkdf2-sha256$" + std::to_string(_settings.PasswordIterations) + "$" + Base64::Encode(salt) +
           "$" + Base64::Encode(hash);
}

// Derives the hash again with the salt and count read from the stored text, not with today's
// settings. Text in another form counts as a wrong password.
bool BackendServer::VerifyPassword(const std::string& password, const std::string& stored) const {
    std::vector<std::string> parts;
    std::stringstream ss(stored);
    for (std::string p; std::getline(ss, p, '$');) parts.push_back(p);
    if (parts.size() != 4 || parts[0] != "pbkdf2-sha256") return false;
    int iterations = 0;
    try {
        // stoi throws both for text that is no number and for one too large for an int.
        iterations = std::stoi(parts[1]);
    } catch (...) {
        return false;
    }
    auto salt = Base64::Decode(parts[2]);
    auto expected = Base64::Decode(parts[3]);
    if (!salt || !expected || iterations < 1) return false;
    // The stored hash sets the length to derive. The comparison's duration does not depend on how
    // many leading bytes agree.
    return Crypto::ConstantTimeEquals(Crypto::Pbkdf2Sha256(password, *salt, iterations, expected->size()),
                                      *expected);
}

// ---- accounts and sessions ----------------------------------------------------------------

std::string BackendServer::CreatePlayerLocked(const std::optional<std::string>& displayName) {
    // Eight random bytes give 16 hex digits, turned to upper case. A new id is drawn as long as
    // the current one is already in use.
    std::string id;
    do {
        id = Guid::RandomHex(8);
        for (auto& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } while (_db->QueryOne("SELECT 1 FROM players WHERE id = ?", {id}));
    // Other columns take their defaults: last login 0, no administrator role, empty contact
    // status. Both sides of the choice are wrapped in V because the two branches of ?: need a
    // common type.
    _db->Exec("INSERT INTO players (id, created_ms, display_name) VALUES (?, ?, ?)",
              {id, _clock(), displayName ? V(*displayName) : V(nullptr)});
    return id;
}

std::optional<std::string> BackendServer::IdentityOwnerLocked(const std::string& provider,
                                                              const std::string& subject) const {
    // Provider and subject form the primary key, so there is at most one owner.
    auto row = _db->QueryOne("SELECT player_id FROM identities WHERE provider = ? AND subject = ?",
                             {provider, subject});
    if (!row) return std::nullopt;
    return BackendStore::Text((*row)[0]);
}

// Opens a session and gathers the answer to a login. It checks no credential, so each caller must
// have done that, and it needs a write transaction around it.
LoginResult BackendServer::IssueLoginLocked(const std::string& playerId, bool newlyCreated,
                                            const CombinedInfoRequest& info) {
    const int64_t now = _clock();
    // The ticket is random; only its digest is stored, so the database alone opens no session.
    const std::string ticket = playerId + "-" + Guid::RandomHex(32);
    // Removes expired sessions of all players, helped by the index from schema version 2. Sessions
    // still running are kept, so a player can be signed in on several devices.
    _db->Exec("DELETE FROM sessions WHERE expires_ms <= ?", {now});
    _db->Exec("INSERT INTO sessions (ticket_hash, player_id, expires_ms) VALUES (?, ?, ?)",
              {Crypto::Sha256Hex(ticket), playerId, now + _settings.SessionLifetimeSeconds * 1000});
    // Read before the update below, so that the result carries the previous login. For a new
    // player this is 0.
    auto last = _db->QueryOne("SELECT last_login_ms FROM players WHERE id = ?", {playerId});
    _db->Exec("UPDATE players SET last_login_ms = ? WHERE id = ?", {now, playerId});

    LoginResult r;
    r.PlayFabId = playerId;
    r.SessionTicket = ticket;
    r.NewlyCreated = newlyCreated;
    r.EntityToken.Entity.Id = playerId;
    // Random and not stored: the calls here check the session ticket alone.
    r.EntityToken.EntityToken = Guid::RandomHex(24);
    r.EntityToken.TokenExpirationMs = now + _settings.SessionLifetimeSeconds * 1000;
    r.LastLoginTimeMs = last ? BackendStore::Int((*last)[0]) : 0;
    // Read in the same transaction, so the player row created moments ago is already visible.
    r.InfoResultPayload = BuildInfoLocked(playerId, info);
    return r;
}

// Fills only the sections that were asked for and leaves the others as they were built.
CombinedInfoResult BackendServer::BuildInfoLocked(const std::string& playerId,
                                                  const CombinedInfoRequest& info) {
    CombinedInfoResult out;
    if (info.GetUserAccountInfo) out.AccountInfo = AccountInfoLocked(playerId);
    if (info.GetPlayerProfile) out.PlayerProfile = ProfileLocked(playerId, info.ProfileConstraints);
    if (info.GetPlayerStatistics)
        out.PlayerStatistics = StatisticsLocked(playerId, info.PlayerStatisticNames);
    if (info.GetUserReadOnlyData)
        out.UserReadOnlyData = DataLocked(playerId, DataScope::ReadOnly, info.UserReadOnlyDataKeys);
    if (info.GetUserData) out.UserData = DataLocked(playerId, DataScope::User, info.UserDataKeys);
    if (info.GetTitleData) {
        // An empty key list means all keys. A requested key that does not exist is simply absent
        // from the result.
        std::map<std::string, std::string> td;
        for (auto& row : _db->Query("SELECT key, value FROM title_data ORDER BY key")) {
            const auto key = BackendStore::Text(row[0]);
            if (info.TitleDataKeys.empty() || std::find(info.TitleDataKeys.begin(), info.TitleDataKeys.end(),
                                                        key) != info.TitleDataKeys.end())
                td[key] = BackendStore::Text(row[1]);
        }
        out.TitleData = std::move(td);
    }
    return out;
}

// An unknown player gives a record with nothing but the id set, not an error.
UserAccountInfo BackendServer::AccountInfoLocked(const std::string& playerId) const {
    UserAccountInfo a;
    a.PlayFabId = playerId;
    auto row = _db->QueryOne(
        "SELECT created_ms, display_name, login_email, contact_email, contact_status FROM players WHERE id = "
        "?",
        {playerId});
    if (!row) return a;
    a.CreatedMs = BackendStore::Int((*row)[0]);
    // NULL leaves the field unset, which keeps "no name" apart from an empty one; the two
    // addresses below follow the same rule.
    if (!BackendStore::IsNull((*row)[1])) a.TitleDisplayName = BackendStore::Text((*row)[1]);
    if (!BackendStore::IsNull((*row)[2])) a.LoginEmail = BackendStore::Text((*row)[2]);
    if (!BackendStore::IsNull((*row)[3])) a.ContactEmail = BackendStore::Text((*row)[3]);
    a.ContactEmailVerificationStatus = BackendStore::Text((*row)[4]);
    // Both orders stand for the order of insertion: SQLite has the built-in rowid, PostgreSQL the
    // seq column added for this purpose. A single ORDER BY would not run on both.
    for (auto& r :
         _db->Query(_db->Kind() == StoreKind::Sqlite
                        ? "SELECT provider, subject FROM identities WHERE player_id = ? ORDER BY rowid"
                        : "SELECT provider, subject FROM identities WHERE player_id = ? ORDER BY seq",
                    {playerId})) {
        const auto provider = BackendStore::Text(r[0]);
        // An account can have several custom ids, and the record has room for one, so the earliest
        // linked is shown.
        if (provider == "custom" && !a.CustomId) a.CustomId = BackendStore::Text(r[1]);
        if (provider == "google") a.GoogleLinked = true;
        if (provider == "apple") a.AppleLinked = true;
        if (provider == "facebook") a.FacebookLinked = true;
    }
    return a;
}

// Returns what the constraints allow. An unknown player would yield a profile with only the ids,
// so GetPlayerProfile checks that the player exists before it calls this.
PlayerProfile BackendServer::ProfileLocked(const std::string& playerId,
                                           const PlayerProfileViewConstraints& c) const {
    PlayerProfile p;
    p.PlayerId = playerId;
    p.TitleId = _settings.TitleId;
    if (c.ShowDisplayName) {
        auto row = _db->QueryOne("SELECT display_name FROM players WHERE id = ?", {playerId});
        if (row && !BackendStore::IsNull((*row)[0])) p.DisplayName = BackendStore::Text((*row)[0]);
    }
    if (c.ShowTags) {
        for (auto& r : _db->Query(_db->Kind() == StoreKind::Sqlite
                                      ? "SELECT tag FROM tags WHERE player_id = ? ORDER BY rowid"
                                      : "SELECT tag FROM tags WHERE player_id = ? ORDER BY seq",
                                  {playerId}))
            p.Tags.push_back({BackendStore::Text(r[0])});
    }
    return p;
}

// Reads all keys of the scope and filters them in memory; an empty list lets everything through.
// The scope is stored as its enumerator's number, so renumbering DataScope would mix up existing
// data. UpdateUserData writes the user scope as a literal 0.
UserDataMap BackendServer::DataLocked(const std::string& playerId, DataScope scope,
                                      const std::vector<std::string>& keys) const {
    UserDataMap out;
    for (auto& r :
         _db->Query("SELECT key, value, updated_ms FROM player_data WHERE player_id = ? AND scope = ?",
                    {playerId, int64_t(scope)})) {
        const auto key = BackendStore::Text(r[0]);
        if (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()) continue;
        out[key] = UserDataRecord{BackendStore::Text(r[1]), BackendStore::Int(r[2])};
    }
    return out;
}

// Sorted by name, whatever the order of the request. Names without a stored value are left out.
std::vector<StatisticValue> BackendServer::StatisticsLocked(const std::string& playerId,
                                                            const std::vector<std::string>& names) const {
    std::vector<StatisticValue> out;
    for (auto& r :
         _db->Query("SELECT name, value FROM statistics WHERE player_id = ? ORDER BY name", {playerId})) {
        const auto name = BackendStore::Text(r[0]);
        if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
        out.push_back({name, static_cast<int32_t>(BackendStore::Int(r[1])), 0});
    }
    return out;
}

// False for an unknown player. The role is read from the table at each question and not kept in
// the session, so a change counts from the next call on.
bool BackendServer::IsAdminLocked(const std::string& playerId) const {
    auto row = _db->QueryOne("SELECT is_admin FROM players WHERE id = ?", {playerId});
    return row && BackendStore::Int((*row)[0]) != 0;
}

// Finds the session by the digest of the ticket, the only form in which the table holds it, and
// returns the player's id.
Outcome<std::string> BackendServer::AuthenticateLocked(const std::string& ticket) const {
    if (ticket.empty())
        return Outcome<std::string>::Failure(BackendErrorCode::NotAuthenticated, "Session ticket required");
    auto row = _db->QueryOne("SELECT player_id, expires_ms FROM sessions WHERE ticket_hash = ?",
                             {Crypto::Sha256Hex(ticket)});
    // The session is over at the stored millisecond itself, matching the purge in
    // IssueLoginLocked. A login at 1000 with a lifetime of 60 seconds expires at 61000: 60999
    // still passes, 61000 does not.
    if (!row || BackendStore::Int((*row)[1]) <= _clock())
        return Outcome<std::string>::Failure(BackendErrorCode::NotAuthenticated,
                                             "Session ticket is invalid or expired");
    return Outcome<std::string>::Success(BackendStore::Text((*row)[0]));
}

// For callers outside a transaction; bodies that already run in one use REQUIRE_SESSION.
Outcome<std::string> BackendServer::Authenticate(const std::string& ticket) const {
    return Atomically<std::string>(TransactionMode::Read, [&] { return AuthenticateLocked(ticket); });
}

// Declares auth and playerId in the enclosing body and returns from that body when the session is
// not valid. It expects a variable named ticket, can stand once per scope and brings its own
// semicolon. playerId refers into auth, so it must not outlive the body.
#define REQUIRE_SESSION(T)                                  \
    auto auth = AuthenticateLocked(ticket);                 \
    if (!auth.Ok()) return Outcome<T>::Failure(auth.Error); \
    const std::string& playerId = *auth.Value;

// Signs in by a custom id and, if asked, creates the account on first use. The limit of 100 bytes
// is the same as in LinkCustomId, so an id that was linked can also sign in.
Outcome<LoginResult> BackendServer::LoginWithCustomId(const std::string& customId, bool createAccount,
                                                      const CombinedInfoRequest& info) {
    using O = Outcome<LoginResult>;
    if (customId.empty() || customId.size() > 100)
        return O::Failure(BackendErrorCode::InvalidParams, "Invalid custom id");
    return Atomically<LoginResult>(TransactionMode::Write, [&]() -> O {
        bool created = false;
        auto owner = IdentityOwnerLocked("custom", customId);
        // The lookup and the insert share one write transaction. Two first logins with the same id
        // therefore end in one account: the later one finds the row of the earlier.
        if (!owner) {
            if (!createAccount) return O::Failure(BackendErrorCode::AccountNotFound, "User not found");
            owner = CreatePlayerLocked(std::nullopt);
            // The player row must exist first, since identities.player_id refers to players.
            _db->Exec("INSERT INTO identities (provider, subject, player_id) VALUES ('custom', ?, ?)",
                      {customId, *owner});
            created = true;
        }
        return O::Success(IssueLoginLocked(*owner, created, info));
    });
}

// Works in three steps: read the stored hash, check the password without a transaction, then open
// the session in a second transaction.
Outcome<LoginResult> BackendServer::LoginWithEmailAddress(const std::string& emailIn,
                                                          const std::string& password,
                                                          const CombinedInfoRequest& info) {
    using O = Outcome<LoginResult>;
    const auto email = NormaliseEmail(emailIn);
    if (!IsValidEmail(email) || password.empty())
        return O::Failure(BackendErrorCode::InvalidParams, "Invalid e-mail or password");
    using Account = std::pair<std::string, std::optional<std::string>>;
    auto account = Atomically<Account>(TransactionMode::Read, [&]() -> Outcome<Account> {
        auto row = _db->QueryOne("SELECT id, password_hash FROM players WHERE login_email = ?", {email});
        if (!row) return Outcome<Account>::Failure(BackendErrorCode::AccountNotFound, "User not found");
        std::optional<std::string> hash;
        // An account without a password has NULL here; the empty optional then leads to the same
        // answer as a wrong password.
        if (!BackendStore::IsNull((*row)[1])) hash = BackendStore::Text((*row)[1]);
        return Outcome<Account>::Success({BackendStore::Text((*row)[0]), hash});
    });
    if (!account.Ok()) return O::Failure(account.Error);
    // The slow hash runs outside any transaction, so that it holds no lock of the database.
    const auto& [id, hash] = *account.Value;
    if (!hash || !VerifyPassword(password, *hash))
        return O::Failure(BackendErrorCode::InvalidCredentials, "Invalid e-mail address or password");
    return Atomically<LoginResult>(TransactionMode::Write, [&]() -> O {
        // The account may have been changed while the hash was computed, so it is looked up again
        // under the same id and address before a session is opened.
        if (!_db->QueryOne("SELECT 1 FROM players WHERE id = ? AND login_email = ?", {id, email}))
            return O::Failure(BackendErrorCode::AccountNotFound, "User not found");
        return O::Success(IssueLoginLocked(id, false, info));
    });
}

namespace {
// The length is counted in bytes, so a letter that takes two bytes in UTF-8 counts twice.
std::optional<std::string> PasswordProblem(const std::string& password) {
    if (password.size() < 6 || password.size() > 100) return "Password must be 6 to 100 characters";
    return std::nullopt;
}
}  // namespace

Outcome<LoginResult> BackendServer::RegisterWithEmailAddress(const std::string& emailIn,
                                                             const std::string& password,
                                                             const std::optional<std::string>& displayName,
                                                             const CombinedInfoRequest& info) {
    using O = Outcome<LoginResult>;
    const auto email = NormaliseEmail(emailIn);
    if (!IsValidEmail(email)) return O::Failure(BackendErrorCode::InvalidParams, "Invalid e-mail address");
    if (auto p = PasswordProblem(password)) return O::Failure(BackendErrorCode::InvalidPassword, *p);
    // Made before the transaction, as the derivation is slow and would otherwise hold the write
    // lock and run again after each conflict.
    const auto hash = HashPassword(password);
    return Atomically<LoginResult>(TransactionMode::Write, [&]() -> O {
        // Gives the caller a proper error. The UNIQUE column login_email stands behind it, so two
        // accounts cannot end up with one address.
        if (_db->QueryOne("SELECT 1 FROM players WHERE login_email = ?", {email}))
            return O::Failure(BackendErrorCode::EmailAddressNotAvailable, "Email address not available");
        const auto id = CreatePlayerLocked(displayName);
        _db->Exec("UPDATE players SET login_email = ?, password_hash = ? WHERE id = ?", {email, hash, id});
        return O::Success(IssueLoginLocked(id, true, info));
    });
}

// Signs in with a token from Google, Apple or Facebook: the registered verifier turns it into the
// provider's subject, and from there it goes on as with a custom id.
Outcome<LoginResult> BackendServer::LoginWithIdentityToken(IdentityProvider provider,
                                                           const std::string& token, bool createAccount,
                                                           const CombinedInfoRequest& info) {
    using O = Outcome<LoginResult>;
    // Keeps the verifier from being replaced while it runs. Atomically locks the same mutex again
    // further down.
    std::lock_guard lock(_mutex);
    auto it = _verifiers.find(provider);
    if (it == _verifiers.end() || !it->second)
        return O::Failure(BackendErrorCode::ProviderNotConfigured,
                          std::string("Sign-in with ") + ProviderName(provider) + " is not configured");
    // The verifier spends the token's nonce in a transaction of its own: a sign-in that fails
    // after it must not give the token back.
    auto subject = it->second(token);
    // An empty subject is refused as well: stored as an identity, it would be one account shared
    // by all tokens that lack a subject.
    if (!subject || subject->empty())
        return O::Failure(BackendErrorCode::InvalidCredentials, "Identity token was refused");
    return Atomically<LoginResult>(TransactionMode::Write, [&]() -> O {
        bool created = false;
        auto owner = IdentityOwnerLocked(ProviderName(provider), *subject);
        if (!owner) {
            if (!createAccount) return O::Failure(BackendErrorCode::AccountNotFound, "User not found");
            owner = CreatePlayerLocked(std::nullopt);
            _db->Exec("INSERT INTO identities (provider, subject, player_id) VALUES (?, ?, ?)",
                      {std::string(ProviderName(provider)), *subject, *owner});
            created = true;
        }
        return O::Success(IssueLoginLocked(*owner, created, info));
    });
}

// Lets the signed-in player use a further custom id. An id that belongs to someone else is refused
// unless forceLink is set, which moves it over.
Outcome<Empty> BackendServer::LinkCustomId(const std::string& ticket, const std::string& customId,
                                           bool forceLink) {
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        if (customId.empty() || customId.size() > 100)
            return Outcome<Empty>::Failure(BackendErrorCode::InvalidParams, "Invalid custom id");
        auto owner = IdentityOwnerLocked("custom", customId);
        // Linking an id the player already has succeeds without a write, so a client can repeat
        // the call after a lost answer.
        if (owner && *owner == playerId) return Outcome<Empty>::Success({});
        if (owner && !forceLink)
            return Outcome<Empty>::Failure(BackendErrorCode::LinkedAccountAlreadyClaimed,
                                           "Custom id is linked to another account");
        // Provider and subject are the primary key, so a forced link changes the owner in the
        // existing row. The former owner keeps the account but can no longer sign in with this id.
        _db->Exec(
            "INSERT INTO identities (provider, subject, player_id) VALUES ('custom', ?, ?) "
            "ON CONFLICT(provider, subject) DO UPDATE SET player_id = excluded.player_id",
            {customId, playerId});
        return Outcome<Empty>::Success({});
    });
}

// The player's id is part of the condition, so a link of another account is not touched. Such an
// id and one that does not exist both give NotLinked.
Outcome<Empty> BackendServer::UnlinkCustomId(const std::string& ticket, const std::string& customId) {
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        if (_db->Exec("DELETE FROM identities WHERE provider = 'custom' AND subject = ? AND player_id = ?",
                      {customId, playerId}) == 0)
            return Outcome<Empty>::Failure(BackendErrorCode::NotLinked,
                                           "Custom id is not linked to this account");
        return Outcome<Empty>::Success({});
    });
}

Outcome<Empty> BackendServer::LinkIdentityToken(const std::string& ticket, IdentityProvider provider,
                                                const std::string& token, bool forceLink) {
    std::lock_guard lock(_mutex);
    // Checked before the verifier runs, so that a dead session does not use up the token. The body
    // below checks again, because the session can end between the two transactions.
    if (auto auth = Authenticate(ticket); !auth.Ok()) return Outcome<Empty>::Failure(auth.Error);
    auto it = _verifiers.find(provider);
    if (it == _verifiers.end() || !it->second)
        return Outcome<Empty>::Failure(BackendErrorCode::ProviderNotConfigured, "Provider is not configured");
    // Outside the link's transaction, as at sign-in: a spent nonce stays spent.
    auto subject = it->second(token);
    if (!subject || subject->empty())
        return Outcome<Empty>::Failure(BackendErrorCode::InvalidCredentials, "Identity token was refused");
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        const std::string name = ProviderName(provider);
        auto owner = IdentityOwnerLocked(name, *subject);
        if (owner && *owner == playerId) return Outcome<Empty>::Success({});
        if (owner && !forceLink)
            return Outcome<Empty>::Failure(BackendErrorCode::LinkedAccountAlreadyClaimed,
                                           "Identity is linked to another account");
        // An identity nobody owns is refused when the account already has one of this provider,
        // even with forceLink. The player has to unlink the old one first.
        if (!owner &&
            _db->QueryOne("SELECT 1 FROM identities WHERE provider = ? AND player_id = ?", {name, playerId}))
            return Outcome<Empty>::Failure(BackendErrorCode::AccountAlreadyLinked,
                                           "Account already has such a link");
        // Keeps an account to one identity per provider. Say player P has g1 and forces the link
        // to g2, which belongs to Q: g1 is deleted here, and the statement below moves g2 from Q
        // to P.
        _db->Exec("DELETE FROM identities WHERE provider = ? AND player_id = ?", {name, playerId});
        _db->Exec(
            "INSERT INTO identities (provider, subject, player_id) VALUES (?, ?, ?) "
            "ON CONFLICT(provider, subject) DO UPDATE SET player_id = excluded.player_id",
            {name, *subject, playerId});
        return Outcome<Empty>::Success({});
    });
}

// Needs no subject, as LinkIdentityToken leaves an account at most one identity per provider.
Outcome<Empty> BackendServer::UnlinkIdentity(const std::string& ticket, IdentityProvider provider) {
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        if (_db->Exec("DELETE FROM identities WHERE provider = ? AND player_id = ?",
                      {std::string(ProviderName(provider)), playerId}) == 0)
            return Outcome<Empty>::Failure(BackendErrorCode::NotLinked, "Account has no such link");
        return Outcome<Empty>::Success({});
    });
}

// Gives an existing account an e-mail and password to sign in with. The arguments are checked and
// the hash is made before the transaction, and the session is checked inside it.
Outcome<Empty> BackendServer::AddUsernamePassword(const std::string& ticket, const std::string& username,
                                                  const std::string& emailIn, const std::string& password) {
    const auto email = NormaliseEmail(emailIn);
    if (!IsValidEmail(email) || username.empty())
        return Outcome<Empty>::Failure(BackendErrorCode::InvalidParams, "Invalid e-mail address");
    if (auto p = PasswordProblem(password))
        return Outcome<Empty>::Failure(BackendErrorCode::InvalidPassword, *p);
    const auto hash = HashPassword(password);
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        auto taken = _db->QueryOne("SELECT id FROM players WHERE login_email = ?", {email});
        // The player's own row does not count as taken, so sending the same address again gets
        // through here.
        if (taken && BackendStore::Text((*taken)[0]) != playerId)
            return Outcome<Empty>::Failure(BackendErrorCode::EmailAddressNotAvailable,
                                           "Email address not available");
        auto existing = _db->QueryOne("SELECT login_email FROM players WHERE id = ?", {playerId});
        // An account that has a login address can't change it by this call. With the same address
        // the call goes on and replaces the password.
        if (existing && !BackendStore::IsNull((*existing)[0]) && BackendStore::Text((*existing)[0]) != email)
            return Outcome<Empty>::Failure(BackendErrorCode::AccountAlreadyLinked,
                                           "Account already has a login e-mail");
        _db->Exec("UPDATE players SET login_email = ?, password_hash = ? WHERE id = ?",
                  {email, hash, playerId});
        return Outcome<Empty>::Success({});
    });
}

// Sets the address and starts its confirmation. Setting it again, even to the same value, puts the
// status back to "Pending" unless the settings confirm addresses by themselves.
Outcome<Empty> BackendServer::AddOrUpdateContactEmail(const std::string& ticket, const std::string& emailIn) {
    const auto email = NormaliseEmail(emailIn);
    if (!IsValidEmail(email))
        return Outcome<Empty>::Failure(BackendErrorCode::InvalidParams, "Invalid e-mail address");
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        _db->Exec(
            "UPDATE players SET contact_email = ?, contact_status = ? WHERE id = ?",
            {email, std::string(_settings.ContactEmailAutoConfirm ? "Confirmed" : "Pending"), playerId});
        // The mail is queued in the same transaction, so an address is not left pending without
        // its mail. Queuing it voids the player's earlier confirmation link.
        if (!_settings.ContactEmailAutoConfirm)
            QueueMailLocked(playerId, kConfirmKind, email, "confirm-email");
        return Outcome<Empty>::Success({});
    });
}

// A confirmation link still on its way finds no matching address after this, so it cannot confirm
// anything.
Outcome<Empty> BackendServer::RemoveContactEmail(const std::string& ticket) {
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        _db->Exec("UPDATE players SET contact_email = NULL, contact_status = '' WHERE id = ?", {playerId});
        return Outcome<Empty>::Success({});
    });
}

// Needs no session, as the player cannot sign in. The account is found by its login e-mail, not by
// the contact address, and a new mail voids the reset link sent before.
Outcome<Empty> BackendServer::SendAccountRecoveryEmail(const std::string& emailIn,
                                                       const std::string& templateId) {
    const auto email = NormaliseEmail(emailIn);
    if (!IsValidEmail(email))
        return Outcome<Empty>::Failure(BackendErrorCode::InvalidParams, "Invalid e-mail address");
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        auto owner = _db->QueryOne("SELECT id FROM players WHERE login_email = ?", {email});
        if (!owner) return Outcome<Empty>::Failure(BackendErrorCode::AccountNotFound, "User not found");
        QueueMailLocked(BackendStore::Text((*owner)[0]), kResetKind, email, templateId);
        return Outcome<Empty>::Success({});
    });
}

Outcome<UserAccountInfo> BackendServer::GetAccountInfo(const std::string& ticket) {
    return Atomically<UserAccountInfo>(TransactionMode::Read, [&]() -> Outcome<UserAccountInfo> {
        REQUIRE_SESSION(UserAccountInfo)
        return Outcome<UserAccountInfo>::Success(AccountInfoLocked(playerId));
    });
}

// An empty otherId means the caller's own profile.
Outcome<PlayerProfile> BackendServer::GetPlayerProfile(const std::string& ticket, const std::string& otherId,
                                                       const PlayerProfileViewConstraints& constraints) {
    return Atomically<PlayerProfile>(TransactionMode::Read, [&]() -> Outcome<PlayerProfile> {
        REQUIRE_SESSION(PlayerProfile)
        const std::string& target = otherId.empty() ? playerId : otherId;
        // ProfileLocked does not report unknown players, so the check is made here.
        if (!_db->QueryOne("SELECT 1 FROM players WHERE id = ?", {target}))
            return Outcome<PlayerProfile>::Failure(BackendErrorCode::AccountNotFound, "User not found");
        auto p = ProfileLocked(target, constraints);
        // Tags are the owner's business.
        if (target != playerId) p.Tags.clear();
        return Outcome<PlayerProfile>::Success(std::move(p));
    });
}

// Returns the name as stored, without outer white space, so that the client can show exactly that.
// The limits of 3 and 25 count bytes after trimming.
Outcome<std::string> BackendServer::UpdateUserTitleDisplayName(const std::string& ticket,
                                                               const std::string& nameIn) {
    const auto name = Trim(nameIn);
    if (name.size() < 3 || name.size() > 25)
        return Outcome<std::string>::Failure(BackendErrorCode::InvalidParams,
                                             "Display name must be 3 to 25 characters");
    if (_displayNameRule && !_displayNameRule(name))
        return Outcome<std::string>::Failure(BackendErrorCode::InvalidParams, "Display name is not allowed");
    return Atomically<std::string>(TransactionMode::Write, [&]() -> Outcome<std::string> {
        REQUIRE_SESSION(std::string)
        auto other =
            _db->QueryOne("SELECT id FROM players WHERE display_name = ? AND id <> ?", {name, playerId});
        // The query leaves the player's own row out, so setting the current name again succeeds.
        // The comparison is exact: "Ann" and "ann" are two names.
        if (other)
            return Outcome<std::string>::Failure(BackendErrorCode::InvalidParams,
                                                 "Display name is not available");
        _db->Exec("UPDATE players SET display_name = ? WHERE id = ?", {name, playerId});
        return Outcome<std::string>::Success(name);
    });
}

Outcome<std::map<std::string, std::string>> BackendServer::GetTitleData(
    const std::string& ticket, const std::vector<std::string>& keys) {
    using TitleMap = std::map<std::string, std::string>;
    return Atomically<TitleMap>(TransactionMode::Read, [&]() -> Outcome<TitleMap> {
        REQUIRE_SESSION(TitleMap)
        (void)playerId;
        std::map<std::string, std::string> out;
        for (auto& row : _db->Query("SELECT key, value FROM title_data ORDER BY key")) {
            const auto key = BackendStore::Text(row[0]);
            // An empty list asks for all keys; unknown keys are left out without an error.
            if (keys.empty() || std::find(keys.begin(), keys.end(), key) != keys.end())
                out[key] = BackendStore::Text(row[1]);
        }
        return Outcome<std::map<std::string, std::string>>::Success(std::move(out));
    });
}

Outcome<UserDataMap> BackendServer::GetUserData(const std::string& ticket, DataScope scope,
                                                const std::vector<std::string>& keys) {
    // Internal data is for the server's functions, so it is refused whoever asks, before the
    // ticket is looked at.
    if (scope == DataScope::Internal)
        return Outcome<UserDataMap>::Failure(BackendErrorCode::NotAuthorized, "Not readable");
    return Atomically<UserDataMap>(TransactionMode::Read, [&]() -> Outcome<UserDataMap> {
        REQUIRE_SESSION(UserDataMap)
        return Outcome<UserDataMap>::Success(DataLocked(playerId, scope, keys));
    });
}

// Checks all keys before it writes the first, and writes in one transaction, so a request takes
// effect as a whole or not at all.
Outcome<Empty> BackendServer::UpdateUserData(const std::string& ticket,
                                             const std::map<std::string, std::string>& data,
                                             const std::vector<std::string>& keysToRemove) {
    using O = Outcome<Empty>;
    for (const auto& [key, value] : data) {
        if (!IsValidKey(key) || value.size() > kMaxValueLength)
            return O::Failure(BackendErrorCode::InvalidParams, "Invalid key or value too long");
        if (IsServerOwnedKey(key))
            return O::Failure(BackendErrorCode::NotAuthorized,
                              "Key " + key + " is written by the server only");
    }
    // Removal needs only the ownership check: a key of any other form matches no row and deletes
    // nothing.
    for (const auto& key : keysToRemove)
        if (IsServerOwnedKey(key))
            return O::Failure(BackendErrorCode::NotAuthorized,
                              "Key " + key + " is written by the server only");
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        const int64_t now = _clock();
        for (const auto& [key, value] : data)
            _db->Exec(
                "INSERT INTO player_data (player_id, scope, key, value, updated_ms) VALUES (?, 0, ?, ?, ?) "
                "ON CONFLICT(player_id, scope, key) DO UPDATE SET value = excluded.value, updated_ms = "
                "excluded.updated_ms",
                {playerId, key, value, now});
        // Comes after the writes, so a key that is in both lists ends up removed.
        for (const auto& key : keysToRemove)
            _db->Exec("DELETE FROM player_data WHERE player_id = ? AND scope = 0 AND key = ?",
                      {playerId, key});
        return O::Success({});
    });
}

// Stores the values as sent: a lower one replaces a higher one, and of two entries with the same
// name the later stays.
Outcome<Empty> BackendServer::UpdatePlayerStatistics(const std::string& ticket,
                                                     const std::vector<StatisticUpdate>& statistics) {
    for (const auto& s : statistics) {
        if (!IsValidKey(s.StatisticName))
            return Outcome<Empty>::Failure(BackendErrorCode::InvalidParams, "Invalid statistic name");
        // A name is refused only if it begins with the prefix. With "xp_" reserved, "xp_total" is
        // refused and "my_xp_" is not.
        for (const auto& prefix : _reservedStatisticPrefixes)
            if (s.StatisticName.rfind(prefix, 0) == 0)
                return Outcome<Empty>::Failure(BackendErrorCode::InvalidParams,
                                               "Statistic is kept by the server");
    }
    return Atomically<Empty>(TransactionMode::Write, [&]() -> Outcome<Empty> {
        REQUIRE_SESSION(Empty)
        const int64_t now = _clock();
        // The time is renewed even when the value stays the same. As boards rank equal values by
        // the earlier time, sending a score again places the player behind others who hold it.
        for (const auto& s : statistics)
            _db->Exec(
                "INSERT INTO statistics (player_id, name, value, updated_ms) VALUES (?, ?, ?, ?) "
                "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value, updated_ms = "
                "excluded.updated_ms",
                {playerId, s.StatisticName, int64_t(s.Value), now});
        return Outcome<Empty>::Success({});
    });
}

Outcome<std::vector<StatisticValue>> BackendServer::GetPlayerStatistics(
    const std::string& ticket, const std::vector<std::string>& names) {
    return Atomically<std::vector<StatisticValue>>(
        TransactionMode::Read, [&]() -> Outcome<std::vector<StatisticValue>> {
            REQUIRE_SESSION(std::vector<StatisticValue>)
            return Outcome<std::vector<StatisticValue>>::Success(StatisticsLocked(playerId, names));
        });
}

namespace {
// Reads one page of a board. GetLeaderboardAroundPlayer and FunctionContext::Position count by the
// same order (value, then earlier time, then lower id), so a change to it has to be made in all
// three.
std::vector<LeaderboardEntry> Rows(BackendStore& db, const std::string& name, int start, int count) {
    std::vector<LeaderboardEntry> out;
    auto rows = db.Query(
        "SELECT s.player_id, p.display_name, s.value FROM statistics s JOIN players p ON p.id = s.player_id "
        "WHERE s.name = ? ORDER BY s.value DESC, s.updated_ms ASC, s.player_id ASC LIMIT ? OFFSET ?",
        {name, int64_t(count), int64_t(start)});
    // Positions start at 0: a page that starts at 20 numbers its entries 20, 21 and so on.
    int position = start;
    for (auto& r : rows) {
        LeaderboardEntry e;
        e.PlayFabId = BackendStore::Text(r[0]);
        if (!BackendStore::IsNull(r[1])) e.DisplayName = BackendStore::Text(r[1]);
        e.StatValue = static_cast<int32_t>(BackendStore::Int(r[2]));
        e.Position = position++;
        out.push_back(std::move(e));
    }
    return out;
}
}  // namespace

Outcome<std::vector<LeaderboardEntry>> BackendServer::GetLeaderboard(const std::string& ticket,
                                                                     const std::string& name,
                                                                     int startPosition,
                                                                     std::optional<int> maxResultsCount) {
    using O = Outcome<std::vector<LeaderboardEntry>>;
    if (!IsValidKey(name) || startPosition < 0)
        return O::Failure(BackendErrorCode::InvalidParams, "Invalid leaderboard request");
    // Out-of-range sizes are brought into range, not refused: no value gives 10, 0 gives 1 and 500
    // gives 100.
    const int count = std::clamp(maxResultsCount.value_or(kDefaultLeaderboardPage), 1, kMaxLeaderboardPage);
    return Atomically<std::vector<LeaderboardEntry>>(
        TransactionMode::Read, [&]() -> Outcome<std::vector<LeaderboardEntry>> {
            REQUIRE_SESSION(std::vector<LeaderboardEntry>)
            (void)playerId;
            return O::Success(Rows(*_db, name, startPosition, count));
        });
}

// Finds the player's rank by counting the rows ahead, then reads the page that has the player near
// its middle.
Outcome<std::vector<LeaderboardEntry>> BackendServer::GetLeaderboardAroundPlayer(const std::string& ticket,
                                                                                 const std::string& name,
                                                                                 int maxResultsCount) {
    using O = Outcome<std::vector<LeaderboardEntry>>;
    if (!IsValidKey(name)) return O::Failure(BackendErrorCode::InvalidParams, "Invalid leaderboard request");
    const int count = std::clamp(maxResultsCount, 1, kMaxLeaderboardPage);
    return Atomically<std::vector<LeaderboardEntry>>(
        TransactionMode::Read, [&]() -> Outcome<std::vector<LeaderboardEntry>> {
            REQUIRE_SESSION(std::vector<LeaderboardEntry>)
            auto mine =
                _db->QueryOne("SELECT value, updated_ms FROM statistics WHERE player_id = ? AND name = ?",
                              {playerId, name});
            // A player without a value on this board gets an empty list, not an error.
            if (!mine) return O::Success({});
            // The number of rows ahead is the player's position counted from 0. The two last
            // conditions settle ties in the order that Rows uses.
            auto above = _db->QueryOne(
                "SELECT COUNT(*) FROM statistics WHERE name = ? AND (value > ? OR (value = ? AND (updated_ms "
                "< ? OR "
                "(updated_ms = ? AND player_id < ?))))",
                {name, (*mine)[0], (*mine)[0], (*mine)[1], (*mine)[1], playerId});
            const int rank = static_cast<int>(BackendStore::Int((*above)[0]));
            // With rank 20 and a count of 10 the page starts at 20 - 4 = 16 and runs to 25. At
            // rank 1 the start would be negative and becomes 0, so the page keeps its length. At
            // the lower end of the board it is not moved up and may be shorter.
            const int start = std::max(0, rank - (count - 1) / 2);
            return O::Success(Rows(*_db, name, start, count));
        });
}

Outcome<int64_t> BackendServer::GetTime(const std::string& ticket) {
    return Atomically<int64_t>(TransactionMode::Read, [&]() -> Outcome<int64_t> {
        REQUIRE_SESSION(int64_t)
        (void)playerId;
        return Outcome<int64_t>::Success(_clock());
    });
}

// Lets a client call a function under the name of its deployment: "DEV_Foo" and "PROD1_Foo" both
// give "Foo".
std::string BackendServer::PlainFunctionName(const std::string& name) {
    for (const char* prefix : {"DEV_", "PROD1_", "PROD2_"}) {
        const std::string p = prefix;
        // Only one prefix is taken off, and a name that is nothing but a prefix stays as it is.
        if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) return name.substr(p.size());
    }
    return name;
}

// Runs a registered function for the player behind the ticket. A FunctionError is the function's
// own refusal and reaches the client as a success whose value holds an "Error" text; other
// exceptions become FunctionFailed. In both cases the exception leaves Atomically before the
// commit.
Outcome<json> BackendServer::ExecuteFunction(const std::string& ticket, const std::string& functionName,
                                             const json& argument, FunctionRoad road) {
    using O = Outcome<json>;
    const auto plain = PlainFunctionName(functionName);
    try {
        // The function reads and writes in the call's one transaction; when that loses a race it
        // runs again from scratch, on what the winner left.
        return Atomically<json>(TransactionMode::Write, [&]() -> O {
            REQUIRE_SESSION(json)
            auto it = _functions.find(plain);
            // A function registered for another road is answered as if it did not exist.
            if (it == _functions.end() || it->second.Road != road)
                return O::Failure(BackendErrorCode::FunctionNotFound, "No function named " + plain);
            const bool isAdmin = IsAdminLocked(playerId);
            if (it->second.AdminOnly && !isAdmin)
                return O::Failure(BackendErrorCode::NotAuthorized,
                                  "Function " + plain + " needs the administrator role");
            // The time is taken once, so all rows the function writes carry the same timestamp.
            FunctionContext ctx(*this, playerId, isAdmin, _clock());
            // A missing or non-object argument becomes {}, so functions can look up fields without
            // testing the shape. The mutex is held while the function runs, so a slow one delays
            // all other calls.
            return O::Success(it->second.Run(ctx, argument.is_object() ? argument : json::object()));
        });
    } catch (const FunctionError& e) {
        // A refusal keeps nothing the function wrote before it.
        return O::Success(json{{"Error", e.what()}});
    } catch (const std::exception& e) {
        // The cause goes to the log; the client learns only which function failed.
        Debug::LogError("[Backend] function " + plain + " failed: " + e.what());
        return O::Failure(BackendErrorCode::FunctionFailed, "Function " + plain + " failed");
    }
}

// Takes no ticket, so whoever calls it has to settle beforehand who may do so; BackendHttpApi has
// no route to it. It runs only functions marked AdminOnly and pays no regard to their road.
Outcome<json> BackendServer::ExecuteAdministrationFunction(const std::string& functionName,
                                                           const json& argument) {
    using O = Outcome<json>;
    const auto plain = PlainFunctionName(functionName);
    try {
        return Atomically<json>(TransactionMode::Write, [&]() -> O {
            auto it = _functions.find(plain);
            if (it == _functions.end() || !it->second.AdminOnly)
                return O::Failure(BackendErrorCode::FunctionNotFound,
                                  "No administration function named " + plain);
            // There is no player behind the call, so PlayerId is empty. Functions that work on the
            // caller's own data have nothing to work on here.
            FunctionContext ctx(*this, std::string(), true, _clock());
            return O::Success(it->second.Run(ctx, argument.is_object() ? argument : json::object()));
        });
    } catch (const FunctionError& e) {
        return O::Success(json{{"Error", e.what()}});
    } catch (const std::exception& e) {
        Debug::LogError("[Backend] administration function " + plain + " failed: " + e.what());
        return O::Failure(BackendErrorCode::FunctionFailed, "Function " + plain + " failed");
    }
}

// ---- function context -----------------------------------------------------------------------

std::optional<std::string> FunctionContext::GetData(const std::string& playerId, DataScope scope,
                                                    const std::string& key) const {
    // Takes any player and any scope without asking who calls, so the function has to decide what
    // its caller may see. No row gives nullopt, which differs from a stored empty text.
    auto row =
        _server._db->QueryOne("SELECT value FROM player_data WHERE player_id = ? AND scope = ? AND key = ?",
                              {playerId, int64_t(scope), key});
    if (!row) return std::nullopt;
    return BackendStore::Text((*row)[0]);
}

// True when the event is new, false when this player, install and number are stored already. The
// first version then stays, so a batch can be sent again as a whole. The player is the context's
// own, not an argument.
bool FunctionContext::StoreAnalyticsEvent(const std::string& installId, int64_t seq, const std::string& name,
                                          const std::string& params, int64_t clientMs) {
    return _server._db->Exec(
               "INSERT INTO analytics_events (player_id, install_id, seq, name, params, client_ms, "
               "received_ms) "
               "VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, install_id, seq) DO NOTHING",
               {PlayerId, installId, seq, name, params, clientMs, NowMs}) > 0;
}

// Numbers count within one install, so the order is by install first and says nothing about time
// between two installs.
std::vector<FunctionContext::AnalyticsEventRow> FunctionContext::AnalyticsEvents(
    const std::string& playerId) const {
    std::vector<AnalyticsEventRow> out;
    for (const auto& row :
         _server._db->Query("SELECT install_id, seq, name, params FROM analytics_events WHERE player_id = ? "
                            "ORDER BY install_id, seq",
                            {playerId}))
        out.push_back({BackendStore::Text(row[0]), BackendStore::Int(row[1]), BackendStore::Text(row[2]),
                       BackendStore::Text(row[3])});
    return out;
}

// Inserts or replaces in the call's transaction. The key and size rules of UpdateUserData are not
// applied, and server-owned keys are accepted.
void FunctionContext::SetData(const std::string& playerId, DataScope scope, const std::string& key,
                              const std::string& value) {
    _server._db->Exec(
        "INSERT INTO player_data (player_id, scope, key, value, updated_ms) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT(player_id, scope, key) DO UPDATE SET value = excluded.value, updated_ms = "
        "excluded.updated_ms",
        {playerId, int64_t(scope), key, value, NowMs});
}

// Gives nullopt both when there is no value and when the stored text does not parse, so a function
// that then writes a fresh value also replaces the broken one.
std::optional<json> FunctionContext::GetJson(const std::string& playerId, DataScope scope,
                                             const std::string& key) const {
    auto text = GetData(playerId, scope, key);
    if (!text) return std::nullopt;
    auto j = Platform::BoundedJson::Parse(*text);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

void FunctionContext::SetJson(const std::string& playerId, DataScope scope, const std::string& key,
                              const json& value) {
    SetData(playerId, scope, key, value.dump());
}

bool FunctionContext::PlayerExists(const std::string& playerId) const {
    return _server._db->QueryOne("SELECT 1 FROM players WHERE id = ?", {playerId}).has_value();
}

// Adding a tag twice changes nothing; the first row stays and keeps its place in the order in
// which profiles list tags.
void FunctionContext::AddTag(const std::string& playerId, const std::string& tag) {
    _server._db->Exec("INSERT INTO tags (player_id, tag) VALUES (?, ?) ON CONFLICT DO NOTHING",
                      {playerId, tag});
}

void FunctionContext::RemoveTag(const std::string& playerId, const std::string& tag) {
    _server._db->Exec("DELETE FROM tags WHERE player_id = ? AND tag = ?", {playerId, tag});
}

UserAccountInfo FunctionContext::AccountInfo(const std::string& playerId) const {
    return _server.AccountInfoLocked(playerId);
}

// Oldest first, with the id deciding between equal times, so the order is the same on each call.
// The whole list is held in memory.
std::vector<std::string> FunctionContext::AllPlayerIds() const {
    std::vector<std::string> out;
    for (auto& r : _server._db->Query("SELECT id FROM players ORDER BY created_ms, id"))
        out.push_back(BackendStore::Text(r[0]));
    return out;
}

// An unknown name gives a shared null value instead of throwing, so the caller tests for null. The
// result is a reference, so large tables are not copied.
const json& FunctionContext::ServerData(const std::string& name) const {
    static const json kNull;
    auto it = _server._serverData.find(name);
    return it == _server._serverData.end() ? kNull : it->second;
}

std::optional<std::string> FunctionContext::TitleData(const std::string& key) const {
    auto row = _server._db->QueryOne("SELECT value FROM title_data WHERE key = ?", {key});
    if (!row) return std::nullopt;
    return BackendStore::Text((*row)[0]);
}

// Returns the full 64-bit value; nullopt means none is stored, as opposed to a stored 0.
std::optional<int64_t> FunctionContext::Statistic(const std::string& playerId,
                                                  const std::string& name) const {
    auto row = _server._db->QueryOne("SELECT value FROM statistics WHERE player_id = ? AND name = ?",
                                     {playerId, name});
    if (!row) return std::nullopt;
    return BackendStore::Int((*row)[0]);
}

// Reserved prefixes are not checked, which is how functions keep the statistics that clients may
// not send. The time is renewed on each write, with the effect on ties described at
// UpdatePlayerStatistics.
void FunctionContext::SetStatistic(const std::string& playerId, const std::string& name, int64_t value) {
    _server._db->Exec(
        "INSERT INTO statistics (player_id, name, value, updated_ms) VALUES (?, ?, ?, ?) "
        "ON CONFLICT(player_id, name) DO UPDATE SET value = excluded.value, updated_ms = "
        "excluded.updated_ms",
        {playerId, name, value, NowMs});
}

std::optional<int64_t> FunctionContext::MaxStatistic(const std::string& name) const {
    auto row = _server._db->QueryOne("SELECT MAX(value) FROM statistics WHERE name = ?", {name});
    // MAX without matching rows still returns one row, holding NULL, so testing for a row alone
    // would not do.
    if (!row || BackendStore::IsNull((*row)[0])) return std::nullopt;
    return BackendStore::Int((*row)[0]);
}

// Counts from 0, so the leader gets 0. With values 50, 40 and 40, where the second 40 was written
// later, that last player has two rows ahead and gets 2. A player without a value gets nullopt.
std::optional<int> FunctionContext::Position(const std::string& playerId, const std::string& name) const {
    auto mine = _server._db->QueryOne(
        "SELECT value, updated_ms FROM statistics WHERE player_id = ? AND name = ?", {playerId, name});
    if (!mine) return std::nullopt;
    // Ahead: higher values, then equal values written earlier, then equal ones with a lower id,
    // the order the board itself is read in.
    auto ahead = _server._db->QueryOne(
        "SELECT COUNT(*) FROM statistics WHERE name = ? AND (value > ? OR (value = ? AND (updated_ms < ? OR "
        "(updated_ms = ? AND player_id < ?))))",
        {name, (*mine)[0], (*mine)[0], (*mine)[1], (*mine)[1], playerId});
    return ahead ? static_cast<int>(BackendStore::Int((*ahead)[0])) : 0;
}

const BackendSettings& FunctionContext::Settings() const {
    return _server._settings;
}

// For a title id of ABC this is "title.ABC.Deleted", the tag in the form the functions compare and
// store.
std::string FunctionContext::DeletedTag() const {
    return "title." + _server._settings.TitleId + ".Deleted";
}

}  // namespace Server::Backend
