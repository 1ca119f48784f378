// The schema version table and the refusal of databases that are not ours.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/backend/BackendDatabase.h"
#include "tests/server/backend/BackendTestSupport.h"

using namespace BackendTest;

namespace {

// Binary mode keeps the bytes as they are on disk, so two results can be compared exactly. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ForeignCase {
    const char* name;
    const char* script;
};

// SQLite ignores case in table names, so Players in the first script takes the name of our own
// players table but has other columns. In the second, one unknown table is enough for a refusal,
// even beside a familiar one. The 99 in the third lies above the version 4 that the last test
// expects of an up-to-date database.
const ForeignCase kForeign[] = {
    {"another game's tables",
     "CREATE TABLE Accounts(x TEXT); CREATE TABLE Players(y INTEGER); INSERT INTO Players VALUES (1);"},
    {"our tables beside a stranger",
     "CREATE TABLE title_data (key TEXT, value TEXT); CREATE TABLE notes (n TEXT);"},
    {"a newer version of ours",
     "CREATE TABLE schema_version (version INTEGER PRIMARY KEY, applied_ms INTEGER NOT NULL);"
     "INSERT INTO schema_version VALUES (99, 0);"},
};

// Declare it before any server that works in it: locals are destroyed in reverse order, so the
// server is gone before its directory is removed.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("moorvale-schema-" + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec, because an exception
        // leaving a destructor would end the test program.
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace

// Such a file used to make every start fail ("no such column: id") and was modified on the way.
TEST(BackendSchema, AForeignOrNewerSqliteFileIsMovedAsideUntouchedAndANewOneServes) {
    for (const auto& c : kForeign) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const auto file = dir.path / "backend.db";
        // The temporary is destroyed at the end of this statement, so the bytes kept for
        // comparison are read after it has let go of the file.
        BackendDatabase(file).ExecScript(c.script);
        const std::string before = ReadAll(file);
        // Start 0 must move the file aside and start 1 must accept the database that start 0
        // created. Were that one refused as well, a second copy ending in .2 would appear.
        for (int start = 0; start < 2; ++start) {
            auto server = EmbeddedBackend::OpenServerAt(dir.path, Paths::ContentDir());
            ASSERT_TRUE(server);
            auto login = server->LoginWithCustomId("player-" + std::to_string(start), true, {});
            EXPECT_TRUE(login.Ok()) << login.Error.Message;
        }
        EXPECT_EQ(ReadAll(dir.path / "backend.db.unreadable"), before)
            << "the refused file is kept as it was";
        EXPECT_FALSE(std::filesystem::exists(dir.path / "backend.db.unreadable.2"));
    }
}

// A planted link must not have the accounts written into the file it names.
TEST(BackendSchema, ABackendDatabaseThatIsALinkIsSetAsideAndWhatItNamesIsLeftAlone) {
    ScratchDir dir;
    const auto victim = dir.path / "victim.txt";
    std::ofstream(victim) << "keep me";
    // The link takes the name under which the server looks for its database, so opening it without
    // a check would reach victim.txt.
    std::filesystem::create_symlink(victim, dir.path / "backend.db");
    auto server = EmbeddedBackend::OpenServerAt(dir.path, Paths::ContentDir());
    ASSERT_TRUE(server);
    auto login = server->LoginWithCustomId("player", true, {});
    EXPECT_TRUE(login.Ok()) << login.Error.Message;
    EXPECT_EQ(ReadAll(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path / "backend.db"));
}

TEST(BackendSchema, EveryStoreRefusesAForeignSchemaBeforeWritingAnything) {
    std::vector<std::pair<std::string, std::function<std::string()>>> stores;
    ScratchDir dir;
    int n = 0;
    // Each call yields a new file, 1.db, then 2.db and so on, so no case meets the tables of the
    // one before.
    stores.emplace_back("SQLite",
                        [&] { return "sqlite:" + (dir.path / (std::to_string(++n) + ".db")).string(); });
    std::string why;
    bool noBinaries = false;
    // A machine without the PostgreSQL binaries still passes with SQLite alone, but binaries that
    // are there and fail to start count as a test failure.
    if (auto* cluster = ThrowawayPostgres::Shared(&why, &noBinaries))
        stores.emplace_back("PostgreSQL", [cluster] { return cluster->CreateDatabase(); });
    else if (noBinaries)
        std::cerr << "PostgreSQL cases skipped: " << why << "\n";
    else
        ADD_FAILURE() << "the throwaway PostgreSQL did not start: " << why;
    for (const auto& [kind, fresh] : stores) {
        for (const auto& c : kForeign) {
            SCOPED_TRACE(kind + ": " + c.name);
            const std::string url = fresh();
            OpenBackendStore(url)->ExecScript(c.script);
            const auto tablesBefore = OpenBackendStore(url)->TableNames();
            // Building the server directly on a store throws on a foreign schema. Setting the file
            // aside, as the tests above expect, belongs to OpenServerAt.
            EXPECT_THROW(BackendServer(BackendSettings{}, OpenBackendStore(url), Paths::ContentDir()),
                         StoreSchemaRefused);
            // A table created or dropped on the way to the refusal would change this list.
            EXPECT_EQ(OpenBackendStore(url)->TableNames(), tablesBefore);
        }
    }
}

TEST(BackendSchema, ADatabaseFromBeforeTheVersionTableIsTakenOverWithItsPlayers) {
    ScratchDir dir;
    const auto file = dir.path / "backend.db";
    std::string playerId;
    {
        // The inner block ends this server before the script below alters its tables.
        BackendServer first(BackendSettings{}, file, Paths::ContentDir());
        // A failed sign-in falls back to an empty LoginResult, which the assertion after the block
        // catches as an empty id.
        playerId = first.LoginWithCustomId("device-1", true, {}).Value.value_or(LoginResult{}).PlayFabId;
    }
    ASSERT_FALSE(playerId.empty());
    // What a database of the embedded backend's first release holds: the same tables, no version.
    BackendDatabase(file).ExecScript(
        "DROP TABLE schema_version; DROP TABLE token_nonces; DROP INDEX sessions_expiry; "
        "DROP TABLE analytics_events; DROP TABLE mail_tokens; ALTER TABLE outbox DROP COLUMN body;");
    BackendServer again(BackendSettings{}, file, Paths::ContentDir());
    // With creation switched off, this succeeds only if the old player row was carried over.
    EXPECT_EQ(again.LoginWithCustomId("device-1", false, {}).Value.value_or(LoginResult{}).PlayFabId,
              playerId);
    auto version = BackendDatabase(file).QueryOne("SELECT MAX(version) FROM schema_version");
    ASSERT_TRUE(version);
    // The upgrade has to reach the newest version, so this number must rise with each version
    // added to the schema.
    EXPECT_EQ(BackendStore::Int((*version)[0]), 4);
}
