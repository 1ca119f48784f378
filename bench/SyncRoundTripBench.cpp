// One model sync through the game's client over loopback: request record to JSON, curl POST to
// the function host, ticket check and SQLite write on the embedded backend, answer read back as
// a record, with the frame loop polling the transfer as the game does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "kit/backend/APIManager.h"
#include "kit/backend/SyncModelAzure.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/net/HttpClient.h"
#include "server/GameFunctions.h"
#include "server/backend/BackendServices.h"

using namespace Platform;
using namespace Brisko::PlayFabAPI;
using Server::Backend::BackendServices;

static void BM_SyncModelRoundTrip(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    Clock::UseVirtual(true);
    Application::ResetForTests();
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("moorvale-bench-" + std::to_string(rd()));
    Backend::BackendSettings settings;
    settings.PasswordIterations = 1000;
    settings.Payload = {"BenchPayloadKey012345678", "1234567890123456"};
    auto server =
        std::make_shared<Server::Backend::BackendServer>(settings, dir / "backend.db", Paths::ContentDir());
    Server::GameFunctions::Register(*server);
    BackendServices::Start(Orl::HostVersion::DEV, server);
    HttpClient http;
    // Ties the transfers to the frame loop, so Application::Step in the wait below is what moves
    // them on.
    http.AttachToFrameLoop();
    APIManager::SetHttpClient(&http);
    // Signs in directly on the server object, without HTTP and outside the timed loop; the id and
    // ticket are then handed to the client for its calls.
    const auto login = server->LoginWithCustomId("bench-device", true, {});
    APIManager::SetLoginData(login.Value->PlayFabId, login.Value->SessionTicket, *login.Value);
    const std::map<std::string, std::string> models{{"Currency", R"({"Version":3,"Gem":10,"Cash":123456})"},
                                                    {"Statistic", R"({"Version":2,"Played":99})"}};
    for (auto _ : state) {
        // Built anew each time, so making the request from the two models is part of the measured
        // cost.
        Brisko::LocalPlayerData::SyncModelAzureRequest request(models);
        auto task = APIManager::CallAzureHost<Brisko::LocalPlayerData::SyncModelAzureResponse>(
            request, false, LoadingOption::Empty, 5);
        // The stepping happens on this same thread, so a blocking wait here would never see the
        // answer. The second check skips the yield once a step has completed the task.
        while (!task.IsCompleted()) {
            Application::Step();
            if (!task.IsCompleted()) std::this_thread::yield();
        }
        if (!task.Result().Error.empty()) state.SkipWithError("sync failed");
    }
    // Takes back the pointer to the local HttpClient before the services stop and before that
    // object goes out of scope.
    APIManager::SetHttpClient(nullptr);
    BackendServices::Stop();
    APIManager::ResetForTests();
    Application::ResetForTests();
    std::error_code ec;
    // With the error_code overload a failed removal is ignored instead of throwing.
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SyncModelRoundTrip)->Unit(benchmark::kMicrosecond);
