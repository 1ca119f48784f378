/*
 * Builds a complete client and server pair around one test and lets the test move the client by
 * hand. SetUp resets clock, engine and client state, starts the backend, then lends an HttpClient
 * to APIManager and attaches it to the frame loop. From then on replies reach the client as frames
 * are stepped, which is what Await, Frames and SignInClient do. The client's state is static, so
 * it is reset both before and after a test, and TearDown closes the client's connections before it
 * stops the server.
 */
#pragma once
// Fixture of the backend-client tests: the engine on the virtual clock, a fresh data directory,
// the embedded backend with the function host on loopback wired into APIManager, and a capture
// of every log line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kit/backend/APIManager.h"
#include "kit/backend/APIManagerWrapper.h"
#include "kit/backend/LocalAccount.h"
#include "kit/core/seams/Seam.h"
#include "kit/playerdata/PlayerInterface.h"
#include "kit/playerdata/SyncManchine.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "server/backend/BackendServices.h"
#include "tests/server/backend/BackendTestSupport.h"

namespace ApiTest {

using namespace Brisko::PlayFabAPI;
using Server::Backend::BackendServices;

// The sink captures this object's address, so an instance must stay where it was built; a copy
// would also remove the same sink a second time.
class AllLogs {
public:
    AllLogs() {
        _id = Platform::Debug::AddSink(
            [this](Platform::LogLevel level, std::string_view msg) { lines.emplace_back(level, msg); });
    }
    ~AllLogs() { Platform::Debug::RemoveSink(_id); }
    // Counts lines, not occurrences: a line holding the text twice adds one. The level must match
    // exactly, so a Warning search does not find an Exception line.
    int Count(Platform::LogLevel level, std::string_view part) const {
        int n = 0;
        for (auto& [l, m] : lines)
            if (l == level && m.find(part) != std::string::npos) ++n;
        return n;
    }
    bool Mentions(std::string_view part) const {
        for (auto& [l, m] : lines)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<Platform::LogLevel, std::string>> lines;

private:
    int _id;
};

// Model holders of given JSON texts, for the sync machine's sends.
struct RawModel : Brisko::LocalPlayerData::LocalBaseModel {
    // The ordered variant keeps keys in the order of the parsed text, so {"b":1,"a":2} is not
    // re-sorted when it is written out again.
    nlohmann::ordered_json j;
    nlohmann::ordered_json ToJson() const override { return j; }
};
struct RawHolder : Brisko::LocalPlayerData::PlayerInterface {
    std::string key;
    RawModel model;
    std::string GetKey() const override { return key; }
    Brisko::LocalPlayerData::LocalBaseModel& GetModel() override { return model; }
};
class Holders {
public:
    Holders(std::initializer_list<std::pair<const char*, const char*>> entries) {
        for (auto& [k, text] : entries) {
            auto h = std::make_unique<RawHolder>();
            h->key = k;
            h->model.j = nlohmann::ordered_json::parse(text);
            _held.push_back(std::move(h));
        }
    }
    // Hands out borrowed pointers that die with this object. A temporary passed straight into an
    // awaited call, as SyncTest::Login does, lives until the whole expression ends, hence through
    // the Await.
    operator std::vector<Brisko::LocalPlayerData::PlayerInterface*>() const {
        std::vector<Brisko::LocalPlayerData::PlayerInterface*> out;
        for (auto& h : _held) out.push_back(h.get());
        return out;
    }

private:
    // Held by pointer so that a holder keeps its address while the vector grows.
    std::vector<std::unique_ptr<RawHolder>> _held;
};
// Queues a model as a save of the local store would.
inline void QueueModel(const std::string& key, const char* text) {
    // The model lives on the stack for this call alone, so the pointer given to Add is dead once
    // QueueModel returns.
    RawModel m;
    m.j = nlohmann::ordered_json::parse(text);
    Brisko::LocalPlayerData::SyncManchine::Add(key, &m);
}

class ApiFixture : public BackendTest::BackendFixture {
protected:
    void SetUp() override {
        Platform::Clock::UseVirtual(true);
        Platform::Clock::SetVirtual(0.0);
        Platform::Application::ResetForTests();
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Exception);
        BackendFixture::SetUp();
        ResetClient();
        Platform::PlayerPrefs::SetStore(nullptr);
        // On failure this returns early with http still null. gtest then skips the test body but
        // still calls TearDown, which copes with the empty pointer.
        ASSERT_TRUE(BackendServices::Start(Orl::HostVersion::DEV, server));
        http = std::make_unique<Platform::HttpClient>();
        APIManager::SetHttpClient(http.get());
        http->AttachToFrameLoop();
        Orl::APIManagerWrapper::SetSecrets({BackendTest::kPayloadKey, BackendTest::kPayloadIv});
    }
    void TearDown() override {
        DropConnections();
        BackendServices::Stop();
        ResetClient();
        BackendFixture::TearDown();
        Platform::Application::ResetForTests();
        Platform::Debug::SetMinimumStderrLevel(Platform::LogLevel::Info);
    }
    // Kept-alive connections would hold a stopping server for its keep-alive time.
    void DropConnections() {
        // The borrowed pointer is withdrawn before its client is destroyed, so APIManager is not
        // left with a dangling one. Calling this twice is harmless: SyncTest does so from its own
        // TearDown and again through this fixture's.
        APIManager::SetHttpClient(nullptr);
        http.reset();
    }
    static void ResetClient() {
        APIManager::ResetForTests();
        Orl::APIManagerWrapper::ResetForTests();
        Brisko::LocalPlayerData::SyncManchine::ResetForTests();
        Dask::Core::Seams::ResetAll();
    }

    // Runs frames (with a little real time for the loopback server) until the task ends.
    template <class T>
    T Await(Platform::Async::Task<T>& task, int maxFrames = 3000) {
        // With the default of 3000 frames and 300 microseconds of sleep after each, a task that
        // does not end costs at least 0.9 s of real time before the failure below.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            Platform::Application::Step();
            if (!task.IsCompleted()) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // ASSERT_TRUE would need a function returning void, so the failure is recorded and control
        // still goes on to Result().
        EXPECT_TRUE(task.IsCompleted()) << "the call did not end";
        if constexpr (std::is_void_v<T>)
            task.Result();
        else
            return task.Result();
    }
    template <class T>
    T Await(Platform::Async::Task<T>&& task, int maxFrames = 3000) {
        // A named rvalue reference is an lvalue, so this picks the overload above and does not
        // call itself.
        return Await(task, maxFrames);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Platform::Application::Step();
    }
    // Signs in through the backend road and stores the login data as the orchestration would.
    Platform::Backend::LoginResult SignInClient(const std::string& customId) {
        BackendTest::Captured<Platform::Backend::LoginResult> c;
        APIManager::Backend()->LoginWithCustomId(customId, true, {}, c.Ok(), c.Err());
        // Gives up after 50 frames and, unlike Await, does not sleep between them.
        for (int i = 0; i < 50 && !c.calls; ++i) Frames(1);
        EXPECT_TRUE(c.value.has_value());
        // A failed sign-in has been recorded above; the empty result keeps the helper from
        // throwing on a missing value.
        auto r = c.value.value_or(Platform::Backend::LoginResult{});
        APIManager::SetLoginData(r.PlayFabId, r.SessionTicket, r);
        return r;
    }

    std::unique_ptr<Platform::HttpClient> http;
};

}  // namespace ApiTest
