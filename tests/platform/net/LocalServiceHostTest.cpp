/*
 * Runs the local HTTP host for real and checks its routing, binding, limits, shutdown and worker
 * pool through loopback connections. Well-behaved calls go through httplib, while half-sent or
 * trickled requests are written byte by byte on a raw socket. Limits and routes are set before the
 * host starts, and the port is read afterwards. Several tests depend on timing, with margins
 * chosen between the host's limit and the delay that a failure would cause.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/LocalServiceHost.h"

using namespace Platform;

TEST(LocalServiceHost, ServesRegisteredRoutesOnLoopbackAndRefusesOthers) {
    LocalServiceHost host;
    host.Handle("*", "/generate_204", [](const ServiceRequest&) { return ServiceResponse{204, "", ""}; });
    host.Handle("POST", "/echo", [](const ServiceRequest& r) {
        return ServiceResponse{200, "application/json", r.body};
    });
    ASSERT_TRUE(host.Start(0));
    // Starting with port 0 must leave the port actually bound here, as the clients below connect
    // to it.
    ASSERT_GT(host.Port(), 0);

    httplib::Client client("127.0.0.1", host.Port());
    auto head = client.Head("/generate_204");
    // An httplib result is false when no response came, so it is asserted before being
    // dereferenced.
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 204);
    auto post = client.Post("/echo", "{\"a\":1}", "application/json");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->body, "{\"a\":1}");
    auto missing = client.Get("/nope");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // A known path with the wrong method is answered like an unknown one, with 404 and not 405.
    auto wrongMethod = client.Get("/echo");
    ASSERT_TRUE(wrongMethod);
    EXPECT_EQ(wrongMethod->status, 404);
    host.Stop();
    EXPECT_FALSE(host.IsRunning());
}

namespace {
// A raw loopback connection, for clients that misbehave in ways httplib's own client will not.
class RawClient {
public:
    // Connects at once and records the outcome for the caller to test. Port and address go out in
    // network byte order.
    explicit RawClient(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    // The object owns its descriptor and a copy would close it twice, so the groups of clients
    // below hold it through unique_ptr.
    ~RawClient() { ::close(_fd); }
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the test process. Here it just returns false. A partial send counts as success.
    bool Send(const std::string& bytes) { return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // What arrives until the server closes or the wait ends.
    std::string Receive(int waitMs) {
        // Splits milliseconds into seconds and microseconds: 2500 becomes 2 s and 500000 us. The
        // limit applies to each recv, so it starts afresh after every piece received.
        timeval tv{waitMs / 1000, (waitMs % 1000) * 1000};
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = ::recv(_fd, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<size_t>(n));
        // A result of 0 means the server closed in order. A time-out or a reset gives -1 and
        // leaves this false.
        _closedByPeer = n == 0;
        return out;
    }
    // Without waiting: has the server closed or reset the connection? An answer it sent first is
    // read and dropped.
    bool PeerGone() {
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(_fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) continue;
            // EAGAIN or EWOULDBLOCK means the connection is open with nothing to read; other
            // errors, such as a reset, count as gone.
            return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }
    bool connected() const { return _connected; }
    bool closedByPeer() const { return _closedByPeer; }

private:
    int _fd = -1;
    bool _closedByPeer = false;
    bool _connected = false;
};
}  // namespace

// Starts a host with a short read time-out and keep-alive, so that stalled clients are let go
// within a test's patience.
class LocalServiceHostLimits : public ::testing::Test {
protected:
    void SetUp() override {
        LocalServiceHost::Limits limits;
        limits.readTimeoutMs = 300;
        limits.keepAliveSeconds = 1;
        host.SetLimits(limits);
        host.Handle("POST", "/echo", [this](const ServiceRequest& r) {
            ++calls;
            return ServiceResponse{200, "application/json", r.body};
        });
        ASSERT_TRUE(host.Start(0));
    }
    LocalServiceHost host;
    // Atomic because the handler counts on the host's threads while the test reads it from its
    // own.
    std::atomic<int> calls{0};
};

TEST_F(LocalServiceHostLimits, AnOversizedBodyIsRefusedFromItsHeadersWithoutBeingRead) {
    RawClient client(host.Port());
    ASSERT_TRUE(client.connected());
    // Announces 300 MB but sends none of it, so an answer within the wait can only be based on the
    // headers.
    client.Send(
        "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: "
        "300000000\r\n\r\n");
    // Searching backwards from position 0 matches only at the start, so a result of 0 means the
    // reply begins with this status.
    EXPECT_EQ(client.Receive(2000).rfind("HTTP/1.1 413", 0), 0u);
    RawClient manyHeaders(host.Port());
    std::string request = "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n";
    // A hundred extra headers with a tiny valid body: here the header count is what must be
    // refused.
    for (int i = 0; i < 100; ++i) request += "X-H" + std::to_string(i) + ": v\r\n";
    manyHeaders.Send(request + "\r\n{}");
    EXPECT_EQ(manyHeaders.Receive(2000).rfind("HTTP/1.1 431", 0), 0u);
    EXPECT_EQ(calls, 0);
}

TEST_F(LocalServiceHostLimits, StalledClientsAreDroppedAndDoNotHoldOffARealCall) {
    std::vector<std::unique_ptr<RawClient>> stalled;
    // Each client promises 100 bytes and sends 6, leaving the host waiting for the rest.
    for (int i = 0; i < 16; ++i) {
        stalled.push_back(std::make_unique<RawClient>(host.Port()));
        stalled.back()->Send("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"half");
    }
    httplib::Client client("127.0.0.1", host.Port());
    client.set_read_timeout(1, 0);  // the fault was a 10 s wait
    // Sent while all 16 are stalled, and it must be answered within its 1 s read time-out.
    auto res = client.Post("/echo", "{}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Each stalled client is answered with an error after the read time-out and then let go.
    for (auto& c : stalled) {
        EXPECT_EQ(c->Receive(4000).rfind("HTTP/1.1 4", 0), 0u);
        EXPECT_TRUE(c->closedByPeer());
    }
    // Only the real call got as far as the handler; the incomplete requests never did.
    EXPECT_EQ(calls, 1);
}

// Covers two connections that could hold up Stop: one idle after a finished request and kept open
// for up to 5 s, and one whose headers never end.
TEST(LocalServiceHostStop, IsPromptWithKeptAliveAndStalledConnections) {
    LocalServiceHost host;
    LocalServiceHost::Limits limits;
    limits.keepAliveSeconds = 5;  // the wait Stop once sat out
    host.SetLimits(limits);
    host.Handle("POST", "/echo", [](const ServiceRequest& r) {
        return ServiceResponse{200, "application/json", r.body};
    });
    ASSERT_TRUE(host.Start(0));
    httplib::Client client("127.0.0.1", host.Port());
    client.set_keep_alive(true);
    ASSERT_TRUE(client.Post("/echo", "{}", "application/json"));
    RawClient stalled(host.Port());
    // The blank line that ends the headers is missing, so the host keeps waiting for more.
    stalled.Send("POST /echo HTTP/1.1\r\nHost: x\r\n");
    // Gives the host time to accept the stalled connection before it is stopped.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    host.Stop();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(1000)) << "Stop waited for an idle kept-alive connection";
    EXPECT_FALSE(host.IsRunning());
}

// A server process stopping (SIGTERM) must not cut off the answers it is working on.
TEST(LocalServiceHostStop, AnswersTheRequestsInFlightBeforeClosing) {
    LocalServiceHost host;
    // Set inside the handler, so Stop is called only once the request is truly being worked on.
    std::atomic<bool> entered{false};
    host.Handle("POST", "/slow", [&](const ServiceRequest&) {
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return ServiceResponse{200, "application/json", "{\"done\":true}"};
    });
    ASSERT_TRUE(host.Start(0));
    httplib::Client client("127.0.0.1", host.Port());
    client.set_read_timeout(5, 0);
    int status = 0;
    std::string body;
    // The call blocks until it is answered, so it needs its own thread while this one stops the
    // host. If it fails, the status stays 0.
    std::thread caller([&] {
        if (auto r = client.Post("/slow", "{}", "application/json")) status = r->status, body = r->body;
    });
    while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    host.Stop();
    // The status and body are plain variables written by the other thread, so they may be read
    // only after this join.
    caller.join();
    EXPECT_EQ(status, 200) << "the request in flight was cut off";
    EXPECT_EQ(body, "{\"done\":true}");
    httplib::Client late("127.0.0.1", host.Port());
    late.set_connection_timeout(1, 0);
    EXPECT_FALSE(late.Post("/slow", "{}", "application/json")) << "a stopped host takes no new request";
}

TEST(LocalServiceHost, BindsTheAddressItIsGiven) {
    LocalServiceHost host;
    host.Handle("*", "/ping", [](const ServiceRequest&) { return ServiceResponse{204, "", ""}; });
    // On Linux the whole 127 block is loopback, so a second local address can be bound without any
    // setup.
    ASSERT_TRUE(host.Start(0, "127.0.0.2"));
    EXPECT_EQ(host.BaseUrl(), "http://127.0.0.2:" + std::to_string(host.Port()));
    httplib::Client client("127.0.0.2", host.Port());
    auto res = client.Get("/ping");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 204);
    httplib::Client other("127.0.0.1", host.Port());
    other.set_connection_timeout(1, 0);
    EXPECT_FALSE(other.Get("/ping")) << "only the given address listens";
    LocalServiceHost bad;
    EXPECT_FALSE(bad.Start(0, "203.0.113.9")) << "an address of no interface here cannot be bound";
}

// A client that sends a byte now and then never trips the read time-out, which is per read; the
// request's deadline is what lets its worker go. With a pool smaller than the crowd of tricklers,
// a real call waits for that deadline at most, not for the tricklers to give up.
TEST(LocalServiceHostDeadline, TricklingClientsAreCutOffAndARealCallIsAnswered) {
    struct Case {
        size_t workers;
        int tricklers;
    };
    // The first case has a worker to spare for the real call. In the second, 16 tricklers compete
    // for 4 workers, so the call depends on some being cut off.
    for (const Case& c : {Case{32, 16}, Case{4, 16}}) {
        SCOPED_TRACE("workers " + std::to_string(c.workers) + ", tricklers " + std::to_string(c.tricklers));
        LocalServiceHost host;
        LocalServiceHost::Limits limits;
        // A byte arrives about every 100 ms, well inside the 500 ms allowed per read, which leaves
        // only the 1000 ms deadline to end these requests.
        limits.readTimeoutMs = 500;
        limits.requestDeadlineMs = 1000;
        limits.workers = c.workers;
        host.SetLimits(limits);
        std::atomic<int> calls{0};
        host.Handle("POST", "/echo", [&calls](const ServiceRequest& r) {
            ++calls;
            return ServiceResponse{200, "application/json", r.body};
        });
        ASSERT_TRUE(host.Start(0));

        constexpr auto kTrickleFor = std::chrono::seconds(15);  // the stall a worker must not sit out
        std::vector<std::unique_ptr<RawClient>> tricklers;
        for (int i = 0; i < c.tricklers; ++i) {
            tricklers.push_back(std::make_unique<RawClient>(host.Port()));
            // Half trickle an endless header, half a body that never completes.
            tricklers.back()->Send(i % 2 ? "POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n"
                                         : "POST /echo HTTP/1.1\r\nHost: x\r\nX-Slow: ");
        }
        // Only the trickle thread touches these flags until it is joined, so they need no lock.
        std::vector<bool> cut(tricklers.size(), false);
        // Feeds one byte to each open connection per round and marks those the host has dropped.
        // It ends early once all are cut, otherwise after 15 s.
        std::thread trickle([&] {
            const auto end = std::chrono::steady_clock::now() + kTrickleFor;
            while (std::chrono::steady_clock::now() < end) {
                for (size_t i = 0; i < tricklers.size(); ++i)
                    if (!cut[i]) cut[i] = tricklers[i]->PeerGone() || !tricklers[i]->Send("a");
                if (std::all_of(cut.begin(), cut.end(), [](bool b) { return b; })) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every trickler holds a worker

        httplib::Client client("127.0.0.1", host.Port());
        // Longer than the 5 s bound checked below, so a slow answer is measured and does not show
        // up as a missing one.
        client.set_read_timeout(10, 0);
        const auto start = std::chrono::steady_clock::now();
        auto res = client.Post("/echo", "{}", "application/json");
        const auto waited = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        // The bound lies between the 1 s deadline and the 15 s of trickling, so it tells waiting
        // for one from waiting for the other.
        EXPECT_LT(waited, std::chrono::seconds(5)) << "the real call waited for the tricklers";

        trickle.join();
        for (size_t i = 0; i < cut.size(); ++i) EXPECT_TRUE(cut[i]) << "trickler " << i << " kept its worker";
        // None of the trickled requests may reach the handler, since they never became complete.
        EXPECT_EQ(calls, 1);
    }
}

namespace {
// The host's workers alive in this process, by their thread name.
int HostWorkers() {
    int n = 0;
    std::error_code ec;
    // Linux lists the threads of a process here. With the error code passed in, a directory that
    // cannot be opened gives an empty loop and not an exception.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        // A thread may end between being listed and being read; the read then fails and it is not
        // counted.
        if (std::getline(comm, name) && name == "host-worker") ++n;
    }
    return n;
}
}  // namespace

// A single player's game makes a call or two at a time: the host keeps a few workers, grows to
// serve a burst side by side, and lets the extra ones go once the burst is over.
TEST(LocalServiceHostPool, KeepsAFewWorkersGrowsForABurstAndShrinksBack) {
    LocalServiceHost host;
    LocalServiceHost::Limits limits;
    // Up to 8 workers may run, 1 is kept when idle, and the extra ones may leave after 200 ms
    // without work.
    limits.workers = 8;
    limits.keptWorkers = 1;
    limits.workerIdleMs = 200;
    host.SetLimits(limits);
    constexpr auto kWork = std::chrono::milliseconds(400);
    host.Handle("POST", "/slow", [&](const ServiceRequest&) {
        std::this_thread::sleep_for(kWork);
        return ServiceResponse{200, "application/json", "{}"};
    });
    // Counted against what other hosts in this process (if any) already run.
    const int others = HostWorkers();
    ASSERT_TRUE(host.Start(0));
    // Workers must start on demand, so starting the host alone adds none.
    EXPECT_EQ(HostWorkers(), others) << "no worker before the first connection";

    constexpr int kBurst = 6;
    std::atomic<int> answered{0};
    std::atomic<int> mostWorkers{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int i = 0; i < kBurst; ++i)
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", host.Port());
            // Each connection closes after its answer, so no worker is left waiting on a
            // kept-alive client when the burst ends.
            client.set_keep_alive(false);
            if (auto res = client.Post("/slow", "{}", "application/json"); res && res->status == 200)
                ++answered;
        });
    // Samples the worker count every 20 ms and keeps the highest. The 5 s limit ends the loop if
    // some call is never answered.
    std::thread watch([&] {
        while (answered < kBurst && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            // Only this thread writes the maximum, so a separate load and store lose no update.
            mostWorkers = std::max(mostWorkers.load(), HostWorkers() - others);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    for (auto& c : clients) c.join();
    watch.join();
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(answered, kBurst);
    // Six calls of 400 ms would take 2400 ms one after another; the limit is 1200 ms.
    EXPECT_LT(took, kWork * 3) << "the burst was served one after another";
    EXPECT_GT(mostWorkers, 1);
    EXPECT_LE(mostWorkers, static_cast<int>(limits.workers));

    // Idle: the extra workers leave; the kept one stays for the next call.
    for (int i = 0; i < 100 && HostWorkers() - others > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop above allows about 2 s for the extra workers to leave, ten times their idle limit.
    EXPECT_EQ(HostWorkers() - others, 1);
    httplib::Client client("127.0.0.1", host.Port());
    // The pool must still serve calls after it has shrunk.
    auto res = client.Post("/slow", "{}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    host.Stop();
    EXPECT_EQ(HostWorkers(), others) << "Stop joins every worker";
}
