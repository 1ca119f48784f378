#pragma once
// Shared fixture of the backend tests: a fresh data directory, a server with cheap password
// hashing and fixed payload secrets, and helpers that run an asynchronous call to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>

#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "server/GameFunctions.h"
#include "server/backend/EmbeddedBackend.h"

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
        return s;
    }

    void OpenServer() {
        backend.reset();
        server.reset();
        server = std::make_shared<BackendServer>(TestSettings(), _dir / "backend.db", Paths::ContentDir());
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

    std::filesystem::path _dir;
    std::shared_ptr<BackendServer> server;
    std::unique_ptr<EmbeddedBackend> backend;
};

}  // namespace BackendTest
