// One function-host round trip over loopback HTTP: a signed-in "MailGet" POST answered by the
// embedded backend (ticket check, SQLite read and write, JSON both ways).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include "bench/SignedInBackend.h"
#include "server/backend/FunctionHost.h"

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

static void BM_FunctionHostRoundTrip(benchmark::State& state) {
    SignedInBackend backend;
    FunctionHost host(backend.server);
    host.Start(0);
    httplib::Client client(host.BaseUrl());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as the game's curl client does
    const nlohmann::json body{{"APIName", "DEV_MailGet"},
                              {"PLAYFAB_TEST", nullptr},
                              {"SessionTicket", backend.ticket},
                              {"ModifyReason", ""},
                              {"EncryptData", nullptr}};
    const std::string text = body.dump();
    for (auto _ : state) {
        auto res = client.Post("/api/DEV_MailGet", text, "application/json");
        if (!res || res->status != 200) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(res);
    }
    host.Stop();
}
BENCHMARK(BM_FunctionHostRoundTrip)->Unit(benchmark::kMicrosecond);

// The same call without the socket: what the server work itself costs.
static void BM_FunctionHostHandleWithoutSocket(benchmark::State& state) {
    SignedInBackend backend;
    FunctionHost host(backend.server);
    ServiceRequest request{
        "POST",
        "/api/DEV_MailGet",
        {},
        nlohmann::json{{"APIName", "DEV_MailGet"}, {"SessionTicket", backend.ticket}}.dump()};
    for (auto _ : state) benchmark::DoNotOptimize(host.Handle(request));
}
BENCHMARK(BM_FunctionHostHandleWithoutSocket)->Unit(benchmark::kMicrosecond);
