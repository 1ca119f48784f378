#pragma once
#include <algorithm>
#include <fstream>
// Shared fixture of the backend tests: a fresh data directory, a server with cheap password
// hashing and fixed payload secrets, and helpers that run an asynchronous call to its end.
// StoreFixture runs the same cases on each store: the embedded SQLite file and a fresh database
// of the process's throwaway PostgreSQL.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "server/GameFunctions.h"
#include "server/backend/EmbeddedBackend.h"
#include "tests/server/backend/ThrowawayPostgres.h"

namespace BackendTest {

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

template <class T>
struct Captured {
    std::optional<T> value;
    std::optional<BackendError> error;
    int calls = 0;

    ResultCallback<T> Ok() {
        return [this](const T& v) {
            ++calls;
            value = v;
        };
    }
    ErrorCallback Err() {
        return [this](const BackendError& e) {
            ++calls;
            error = e;
        };
    }
};

inline void DrainFrames(int frames = 5) {
    for (int i = 0; i < frames; ++i) MainThread::Drain();
}

inline const std::string kPayloadKey = "TestPayloadKey0123456789";  // 24 bytes
inline const std::string kPayloadIv = "1029384756102938";

class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::Clear();
        std::random_device rd;
        _dir = std::filesystem::temp_directory_path() /
               ("moorvale-backend-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_dir);
        Paths::SetDataDir(_dir);
        if (Store() == StoreKind::Postgres) {
            MOORVALE_THROWAWAY_POSTGRES(cluster);
            _postgresUrl = cluster->CreateDatabase();
        }
        OpenServer();
    }
    void TearDown() override {
        backend.reset();
        server.reset();
        MainThread::Clear();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    BackendSettings TestSettings() const {
        BackendSettings s;
        s.PasswordIterations = 1000;
        s.Payload = {kPayloadKey, kPayloadIv};
        s.StartingQuorBalance = 5.0;
        s.ReceiptSecret = "TestReceiptSecret-0123456789abcdef";
        s.OutboxDir = (_dir / "outbox").string();
        return s;
    }

    virtual StoreKind Store() const { return StoreKind::Sqlite; }

    // A new connection to this test's database, as another server process would open.
    std::unique_ptr<BackendStore> OpenStore() const {
        return OpenBackendStore(Store() == StoreKind::Postgres ? _postgresUrl
                                                               : "sqlite:" + (_dir / "backend.db").string());
    }

    // A second server on the same database, as a second process would run it.
    std::shared_ptr<BackendServer> OpenSecondServer() const {
        auto second = std::make_shared<BackendServer>(TestSettings(), OpenStore(), Paths::ContentDir());
        Server::GameFunctions::Register(*second);
        return second;
    }

    void OpenServer() {
        backend.reset();
        server.reset();
        server = std::make_shared<BackendServer>(TestSettings(), OpenStore(), Paths::ContentDir());
        Server::GameFunctions::Register(*server);
        backend = std::make_unique<EmbeddedBackend>(server);
    }

    LoginResult SignIn(const std::string& customId, EmbeddedBackend* client = nullptr) {
        Captured<LoginResult> c;
        (client ? client : backend.get())->LoginWithCustomId(customId, true, {}, c.Ok(), c.Err());
        DrainFrames();
        EXPECT_TRUE(c.value.has_value()) << (c.error ? c.error->Report() : "no answer");
        return c.value.value_or(LoginResult{});
    }

    nlohmann::json Cloud(const std::string& name, const nlohmann::json& arg,
                         EmbeddedBackend* client = nullptr) {
        Captured<FunctionResult> c;
        (client ? client : backend.get())->ExecuteFunction(name, arg, c.Ok(), c.Err());
        DrainFrames();
        if (c.error) return nlohmann::json{{"__error", c.error->Code}};
        return c.value ? c.value->Result : nlohmann::json();
    }

    // The mail files of the outbox folder, oldest first.
    std::vector<std::filesystem::path> OutboxFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(_dir / "outbox", ec)) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    // The link in the newest mail file of the outbox, as its reader would find it.
    std::string NewestMailLink() const {
        auto files = OutboxFiles();
        if (files.empty()) return {};
        std::ifstream in(files.back());
        for (std::string line; std::getline(in, line);)
            if (line.rfind("https://", 0) == 0) return line;
        return {};
    }

    std::filesystem::path _dir;
    std::string _postgresUrl;
    std::shared_ptr<BackendServer> server;
    std::unique_ptr<EmbeddedBackend> backend;
};

class StoreFixture : public BackendFixture, public ::testing::WithParamInterface<StoreKind> {
protected:
    StoreKind Store() const override { return GetParam(); }
};

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

}  // namespace BackendTest

namespace Server::Backend {
// Test names and failure messages say which store ran.
inline void PrintTo(StoreKind kind, std::ostream* os) {
    *os << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL");
}
}  // namespace Server::Backend

#define MOORVALE_ON_EVERY_STORE(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(                                                                            \
        Stores, Suite,                                                                                   \
        ::testing::Values(::Server::Backend::StoreKind::Sqlite, ::Server::Backend::StoreKind::Postgres), \
        ::BackendTest::StoreName)
