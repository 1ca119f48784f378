// One store purchase round trip over loopback HTTP, the way the desktop store makes it: the order
// (recorded, receipt signed), the grant of the receipt (checked, consumed, entitlement recorded) and
// the finish, three function-host POSTs answered by the embedded backend.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include "bench/SignedInBackend.h"
#include "server/backend/FunctionHost.h"

using namespace Platform;
using namespace Platform::Backend;
using namespace Server::Backend;

static void BM_ShopPurchaseRoundTrip(benchmark::State& state) {
    SignedInBackend backend("BenchReceiptSecret-0123456789abcdef");
    FunctionHost host(backend.server);
    host.Start(0);
    httplib::Client client(host.BaseUrl());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    auto post = [&](const std::string& name, nlohmann::json own) -> nlohmann::json {
        own["APIName"] = "DEV_" + name;
        own["PLAYFAB_TEST"] = nullptr;
        own["SessionTicket"] = backend.ticket;
        own["ModifyReason"] = "";
        own["EncryptData"] = nullptr;
        auto res = client.Post("/api/DEV_" + name, own.dump(), "application/json");
        if (!res || res->status != 200) return nullptr;
        return nlohmann::json::parse(res->body, nullptr, false);
    };
    for (auto _ : state) {
        const auto order = post("ShopCreateOrder", {{"ProductId", "com.moorvale.gempack1"}});
        if (!order.is_object() || !order.value("Success", false)) {
            state.SkipWithError(("order failed: " + order.dump()).c_str());
            break;
        }
        const auto grant = post("ShopGrantPurchase", {{"Receipt", order["Receipt"]}});
        const auto finish = post("ShopFinishOrder", {{"OrderId", order["OrderId"]}});
        if (!grant.is_object() || !grant.value("Success", false) || !finish.is_object())
            state.SkipWithError("grant failed");
        benchmark::DoNotOptimize(finish);
    }
    host.Stop();
}
BENCHMARK(BM_ShopPurchaseRoundTrip)->Unit(benchmark::kMicrosecond);
