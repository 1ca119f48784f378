/*
 * Exercises the HTTP client and the connectivity check against a real local server started for
 * each test. Requests are sent with a callback that fills an optional, and the test then polls in
 * a bounded loop until it is set. Most tests poll the client directly, while the last one attaches
 * it to the frame loop and drains the main thread instead. Faults added to the client stand in for
 * slow, failing or damaged answers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/net/Connectivity.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalServiceHost.h"

using namespace Platform;

namespace {

// The host is declared before the client, so the client is destroyed first, while the host object
// still exists.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Connectivity::RegisterCheckRoute(host);
        host.Handle("*", "/ok", [](const ServiceRequest&) {
            return ServiceResponse{200, "text/plain", "fine"};
        });
        host.Handle("*", "/moved", [](const ServiceRequest&) { return ServiceResponse{302, "", ""}; });
        host.Handle("*", "/broken", [](const ServiceRequest&) {
            return ServiceResponse{500, "application/json", "{}"};
        });
        // The 800 ms sleep outlasts the 0.3 s time-out used against this route but fits within the
        // 2 s ones.
        host.Handle("GET", "/slow", [](const ServiceRequest&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            return ServiceResponse{200, "application/json", "{}"};
        });
        // Sends back what arrived, so a test can see the body and headers that really crossed the
        // connection. Each header is counted before it is read because at() throws on a missing
        // key.
        host.Handle("POST", "/echo", [](const ServiceRequest& r) {
            nlohmann::json j{{"body", r.body},
                             {"type", r.headers.count("content-type") ? r.headers.at("content-type") : ""},
                             {"auth", r.headers.count("authorization") ? r.headers.at("authorization") : ""}};
            return ServiceResponse{200, "application/json", j.dump()};
        });
        // Port 0 lets the system choose a free port, so the base URL can only be read after the
        // start.
        ASSERT_TRUE(host.Start(0));
        base = host.BaseUrl();
    }

    // Polls until the response arrives (bounded so a hang fails instead of blocking).
    HttpResponse Await(std::optional<HttpResponse>& slot) {
        // At 1 ms a round this allows at least 10 s, well beyond the longest request time-out here
        // of 2 s.
        for (int i = 0; i < 10000 && !slot; ++i) {
            client.Poll();
            if (!slot) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(slot.has_value()) << "no answer";
        // With no answer the caller gets a default response, so its own checks still run after the
        // failure above.
        return slot.value_or(HttpResponse{});
    }

    HttpResponse Run(HttpRequest req) {
        std::optional<HttpResponse> slot;
        client.Send(std::move(req), [&](const HttpResponse& r) { slot = r; });
        return Await(slot);
    }

    // Turns the callback of a ping into a plain result. A ping that never calls back fails the
    // test and counts as offline.
    bool Online(const std::string& url, double timeout = 2.0) {
        std::optional<bool> online;
        Connectivity::Ping(
            client, url, [&](bool on) { online = on; }, timeout);
        for (int i = 0; i < 10000 && !online; ++i) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(online.has_value());
        return online.value_or(false);
    }

    LocalServiceHost host;
    HttpClient client;
    std::string base;
};

}  // namespace

TEST_F(HttpClientTest, ConnectivityIsOnlineOnlyOnA204) {
    EXPECT_TRUE(Online(base + "/generate_204"));
    // These paths do get an answer, just not a 204: success with a body, a redirect, a server
    // error and an unregistered path must all read as offline.
    for (const char* path : {"/ok", "/moved", "/broken", "/missing"})
        EXPECT_FALSE(Online(base + path)) << path;
    // Nobody listening, and a bad address.
    LocalServiceHost closed;
    // Starting and stopping a second host yields a port that was just free and now has no
    // listener.
    ASSERT_TRUE(closed.Start(0));
    const auto deadUrl = closed.BaseUrl() + "/generate_204";
    closed.Stop();
    EXPECT_FALSE(Online(deadUrl));
    EXPECT_FALSE(Online(""));
    // The setting drives the default check.
    Connectivity::SetCheckUrl(Connectivity::CheckUrlFor(host));
    std::optional<bool> online;
    // This overload takes no URL and uses the configured one.
    Connectivity::Ping(client, [&](bool on) { online = on; });
    for (int i = 0; i < 10000 && !online; ++i) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(online, std::optional<bool>(true));
    EXPECT_TRUE(Connectivity::IsNetworkReachable());
    // The check URL is set through a static call and would outlive this test's host, so it is
    // replaced before the test ends.
    Connectivity::SetCheckUrl("");
}

// The request fields are method, URL, headers, body and time-out in seconds. Error kind and status
// are separate: a 302 still counts as Ok, while a 500 is an error that keeps its status.
TEST_F(HttpClientTest, StatusBodyAndErrorKinds) {
    auto ok = Run({"GET", base + "/ok", {}, {}, 2.0});
    EXPECT_EQ(ok.error, HttpErrorKind::None);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "fine");

    auto moved = Run({"GET", base + "/moved", {}, {}, 2.0});
    EXPECT_TRUE(moved.Ok()) << "redirects are reported, not followed";
    EXPECT_EQ(moved.status, 302);

    auto broken = Run({"POST", base + "/broken", {}, "{}", 2.0});
    EXPECT_EQ(broken.error, HttpErrorKind::Http);
    EXPECT_EQ(broken.status, 500);

    auto slow = Run({"GET", base + "/slow", {}, {}, 0.3});
    EXPECT_EQ(slow.error, HttpErrorKind::Timeout);

    auto refused = Run({"GET", "http://127.0.0.1:1/x", {}, {}, 2.0});
    EXPECT_EQ(refused.error, HttpErrorKind::Connection);

    // A scheme other than HTTP must fail like a lost connection, and the empty body shows that no
    // file content came back.
    auto otherScheme = Run({"GET", "file:///etc/passwd", {}, {}, 2.0});
    EXPECT_EQ(otherScheme.error, HttpErrorKind::Connection);
    EXPECT_TRUE(otherScheme.body.empty());

    // The line break inside the value would otherwise start a second header. The same URL answers
    // 200 without it, so the error comes from the header.
    auto injected = Run({"GET", base + "/ok", {{"X-Test", "a\r\nX-Evil: 1"}}, {}, 2.0});
    EXPECT_EQ(injected.error, HttpErrorKind::Connection);
}

TEST_F(HttpClientTest, JsonPostCarriesBodyAndHeadersButLogsNeither) {
    std::vector<std::string> logged;
    // The sink writes into a local vector by reference, so it has to be removed before that vector
    // goes out of scope.
    int sink = Debug::AddSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    std::optional<HttpResponse> slot;
    client.PostJson(base + "/echo", R"({"secret":"body-secret"})", 2.0,
                    [&](const HttpResponse& r) { slot = r; }, {{"Authorization", "Bearer header-secret"}});
    // Shows first that the secrets do reach the server; their absence from the log would otherwise
    // prove little.
    auto echoed = nlohmann::json::parse(Await(slot).body);
    EXPECT_EQ(echoed["body"], R"({"secret":"body-secret"})");
    EXPECT_EQ(echoed["type"], "application/json");
    EXPECT_EQ(echoed["auth"], "Bearer header-secret");

    slot.reset();
    // A failing request is used because failures are logged, and the query string now carries a
    // third secret.
    client.PostJson(base + "/broken?token=query-secret", R"({"secret":"body-secret"})", 2.0,
                    [&](const HttpResponse& r) { slot = r; }, {{"Authorization", "Bearer header-secret"}});
    EXPECT_EQ(Await(slot).error, HttpErrorKind::Http);
    Debug::RemoveSink(sink);
    EXPECT_FALSE(logged.empty()) << "a failed request is logged";
    for (auto& line : logged)
        for (const char* secret : {"body-secret", "header-secret", "query-secret"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(HttpClientTest, FaultInjection) {
    // Latency holds the request back but it still succeeds.
    int latency = client.AddFault({"*/ok", 0.2});
    auto start = std::chrono::steady_clock::now();
    auto delayed = Run({"GET", base + "/ok", {}, {}, 2.0});
    EXPECT_TRUE(delayed.Ok());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    client.RemoveFault(latency);

    // Latency beyond the time-out is a time-out.
    client.AddFault({"*/ok", 5.0, 0, false, HttpFault::Body::Intact, 1});
    // The 5 s latency far exceeds the 0.1 s limit, so the request has to end without waiting it
    // out.
    EXPECT_EQ(Run({"GET", base + "/ok", {}, {}, 0.1}).error, HttpErrorKind::Timeout);

    // The final 1 is the number of uses: the first ping gets the 503 and the second reaches the
    // host's 204.
    client.AddFault({"*/generate_204", 0, 503, false, HttpFault::Body::Intact, 1});
    EXPECT_FALSE(Online(base + "/generate_204"));
    EXPECT_TRUE(Online(base + "/generate_204")) << "a fault with a count runs out";

    // With the flag set the request gets no answer, so it ends as a time-out although the host is
    // up.
    client.AddFault({"*/generate_204", 0, 0, true, HttpFault::Body::Intact, 1});
    std::optional<HttpResponse> slot;
    client.Head(base + "/generate_204", 0.1, [&](const HttpResponse& r) { slot = r; });
    EXPECT_EQ(Await(slot).error, HttpErrorKind::Timeout);

    client.AddFault({base + "/echo", 0, 0, false, HttpFault::Body::Malformed, 1});
    slot.reset();
    client.PostJson(base + "/echo", "{}", 2.0, [&](const HttpResponse& r) { slot = r; });
    auto malformed = Await(slot);
    EXPECT_TRUE(malformed.Ok());
    // Parsing with exceptions off returns a discarded value for bad JSON. The response is still
    // Ok, so callers must check the body themselves.
    EXPECT_TRUE(nlohmann::json::parse(malformed.body, nullptr, false).is_discarded());

    client.AddFault({base + "/echo", 0, 0, false, HttpFault::Body::Truncated, 1});
    slot.reset();
    client.PostJson(base + "/echo", R"({"k":"0123456789"})", 2.0, [&](const HttpResponse& r) { slot = r; });
    auto truncated = Await(slot);
    EXPECT_TRUE(truncated.Ok());
    EXPECT_TRUE(nlohmann::json::parse(truncated.body, nullptr, false).is_discarded());
    EXPECT_FALSE(truncated.body.empty());

    // A pattern that does not match leaves other URLs alone.
    client.AddFault({"*/nothing-here", 0, 500});
    EXPECT_TRUE(Run({"GET", base + "/ok", {}, {}, 2.0}).Ok());
}

TEST_F(HttpClientTest, FrameLoopPollsAndCancelledCallbacksNeverRun) {
    // From here on draining the main thread is what polls the client; the test makes no direct
    // Poll call.
    client.AttachToFrameLoop();
    bool cancelledRan = false;
    std::optional<HttpResponse> slot;
    int id = client.Get(base + "/ok", 2.0, [&](const HttpResponse&) { cancelledRan = true; });
    client.Cancel(id);
    client.Get(base + "/ok", 2.0, [&](const HttpResponse& r) { slot = r; });
    for (int i = 0; i < 10000 && !slot; ++i) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(slot.has_value());
    EXPECT_TRUE(slot->Ok());
    EXPECT_FALSE(cancelledRan);
    // The cancelled request must leave the pending count as well as stay silent.
    EXPECT_EQ(client.Pending(), 0u);
    {
        // A client destroyed with a request in flight neither calls back nor stays polled.
        HttpClient shortLived;
        shortLived.AttachToFrameLoop();
        // The route takes 800 ms, so the client leaves scope before an answer can come.
        shortLived.Get(base + "/slow", 2.0, [&](const HttpResponse&) { cancelledRan = true; });
        MainThread::Drain();
    }
    MainThread::Drain();
    EXPECT_FALSE(cancelledRan);

    // Cancelling everything drops requests in flight and held back alike; the client still works.
    client.AddFault({.urlPattern = "*/ok", .latencySeconds = 0.5, .times = 1});
    // The latency fault holds this request back for 0.5 s while the next one goes to the slow
    // route, so both kinds are outstanding when everything is cancelled.
    client.Get(base + "/ok", 2.0, [&](const HttpResponse&) { cancelledRan = true; });
    client.Get(base + "/slow", 2.0, [&](const HttpResponse&) { cancelledRan = true; });
    MainThread::Drain();
    client.CancelAll();
    EXPECT_EQ(client.Pending(), 0u);
    slot.reset();
    client.Get(base + "/ok", 2.0, [&](const HttpResponse& r) { slot = r; });
    for (int i = 0; i < 10000 && !slot; ++i) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(slot.has_value());
    EXPECT_TRUE(slot->Ok());
    EXPECT_FALSE(cancelledRan);
}
