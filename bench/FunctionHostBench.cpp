// One function-host round trip over loopback HTTP: a signed-in "MailGet" POST answered by the
// embedded backend (ticket check, SQLite read and write, JSON both ways).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <random>

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "server/GameFunctions.h"
#include "server/backend/FunctionHost.h"

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

static void BM_FunctionHostRoundTrip(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("moorvale-bench-" + std::to_string(rd()));
    BackendSettings settings;
    settings.PasswordIterations = 1000;
    settings.Payload = {"BenchPayloadKey012345678", "1234567890123456"};
    auto server = std::make_shared<BackendServer>(settings, dir / "backend.db", Paths::ContentDir());
    Server::GameFunctions::Register(*server);
    const auto login = server->LoginWithCustomId("bench-device", true, {});
    FunctionHost host(server);
    host.Start(0);
    httplib::Client client(host.BaseUrl());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as the game's curl client does
    const nlohmann::json body{{"APIName", "DEV_MailGet"},
                              {"PLAYFAB_TEST", nullptr},
                              {"SessionTicket", login.Value->SessionTicket},
                              {"ModifyReason", ""},
                              {"EncryptData", nullptr}};
    const std::string text = body.dump();
    for (auto _ : state) {
        auto res = client.Post("/api/DEV_MailGet", text, "application/json");
        if (!res || res->status != 200) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(res);
    }
    host.Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FunctionHostRoundTrip)->Unit(benchmark::kMicrosecond);

// The same call without the socket: what the server work itself costs.
static void BM_FunctionHostHandleWithoutSocket(benchmark::State& state) {
    Debug::SetStderrEnabled(false);
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("moorvale-bench-" + std::to_string(rd()));
    BackendSettings settings;
    settings.PasswordIterations = 1000;
    settings.Payload = {"BenchPayloadKey012345678", "1234567890123456"};
    auto server = std::make_shared<BackendServer>(settings, dir / "backend.db", Paths::ContentDir());
    Server::GameFunctions::Register(*server);
    const auto login = server->LoginWithCustomId("bench-device", true, {});
    FunctionHost host(server);
    ServiceRequest request{
        "POST",
        "/api/DEV_MailGet",
        {},
        nlohmann::json{{"APIName", "DEV_MailGet"}, {"SessionTicket", login.Value->SessionTicket}}.dump()};
    for (auto _ : state) benchmark::DoNotOptimize(host.Handle(request));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FunctionHostHandleWithoutSocket)->Unit(benchmark::kMicrosecond);
