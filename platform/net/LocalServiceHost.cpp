#include "platform/net/LocalServiceHost.h"

#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform {

namespace {
using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// A connection's stream with a deadline for the whole request, not only for each read: httplib's
// own stream waits up to the read time-out per read, so a client trickling a byte at a time could
// hold a worker for as long as it liked. Reads wait at most until the request's deadline, and the
// answer's writes at most until a deadline of their own that starts with its first byte.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, const LocalServiceHost::Limits& limits, const std::atomic<socket_t>& listening)
        : _sock(sock),
          _readTimeout(limits.readTimeoutMs),
          _writeTimeout(limits.writeTimeoutMs),
          _requestTime(limits.requestDeadlineMs),
          _listening(listening) {}

    // The next request's first byte is here (or buffered). Its clock started at `since`: the
    // connection's accept for its first request, so that time spent queued for a worker counts.
    void BeginRequest(Clock::time_point since) {
        _readDeadline = since + _requestTime;
        _writing = false;
        _overran = false;
    }
    bool HasBuffered() const { return _off < _size; }
    bool Overran() const { return _overran; }

    // Waits for the first byte of a request for up to `wait`, ending early when the server stops.
    bool WaitForRequest(Millis wait) {
        if (HasBuffered()) return true;
        return Wait(POLLIN, Clock::now() + wait) > 0;
    }

    bool is_readable() const override { return HasBuffered() || Wait(POLLIN, ReadLimit()) > 0; }
    // An answer already being written is finished even when the server stops meanwhile: Stop
    // lets requests in flight end (within the write deadline) rather than cut them off.
    bool is_writable() const override { return Wait(POLLOUT, WriteLimit(), false) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        if (!HasBuffered()) {
            if (!Readable()) return -1;
            ssize_t n;
            do n = ::recv(_sock, _buffer.data(), _buffer.size(), 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            _off = 0;
            _size = static_cast<size_t>(n);
        }
        const size_t take = std::min(size, _size - _off);
        std::memcpy(ptr, _buffer.data() + _off, take);
        _off += take;
        return static_cast<ssize_t>(take);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!_writing) {
            _writing = true;
            _writeDeadline = Clock::now() + _requestTime;
        }
        if (!is_writable()) return -1;
        ssize_t n;
        do n = ::send(_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            Describe(addr, len, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(_sock, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
            Describe(addr, len, ip, port);
    }
    socket_t socket() const override { return _sock; }

private:
    static void Describe(const sockaddr_storage& addr, socklen_t len, std::string& ip, int& port) {
        std::array<char, NI_MAXHOST> host{};
        std::array<char, NI_MAXSERV> serv{};
        if (::getnameinfo(reinterpret_cast<const sockaddr*>(&addr), len, host.data(), host.size(),
                          serv.data(), serv.size(), NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host.data();
            port = std::atoi(serv.data());
        }
    }
    Clock::time_point ReadLimit() const { return std::min(_readDeadline, Clock::now() + _readTimeout); }
    Clock::time_point WriteLimit() const { return std::min(_writeDeadline, Clock::now() + _writeTimeout); }
    bool Readable() {
        // Bytes already here are read even past the deadline: it only refuses to wait for more,
        // so a whole request that sat in the queue is still answered.
        pollfd now{_sock, POLLIN, 0};
        if (::poll(&now, 1, 0) > 0) return true;
        if (Clock::now() >= _readDeadline) {
            _overran = true;
            return false;
        }
        const int ready = Wait(POLLIN, ReadLimit());
        if (ready == 0 && Clock::now() >= _readDeadline) _overran = true;
        return ready > 0;
    }
    // poll in short slices, so that a stopping server is seen at once.
    int Wait(short events, Clock::time_point until, bool endOnStop = true) const {
        while (!endOnStop || _listening.load() != INVALID_SOCKET) {
            const auto left = std::chrono::duration_cast<Millis>(until - Clock::now()).count();
            if (left <= 0) return 0;
            pollfd pfd{_sock, events, 0};
            const int ready = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left, 50)));
            if (ready > 0) return 1;
            if (ready < 0 && errno != EINTR) return -1;
        }
        return -1;
    }

    int _sock;
    Millis _readTimeout, _writeTimeout, _requestTime;
    const std::atomic<socket_t>& _listening;
    Clock::time_point _readDeadline = Clock::now();
    Clock::time_point _writeDeadline = Clock::now();
    bool _writing = false;
    bool _overran = false;
    std::array<char, 4096> _buffer{};
    size_t _off = 0, _size = 0;
};

// When the connection this worker now serves was accepted: the pool stamps each task as the accept
// loop hands it over, and the worker reads the stamp before serving.
thread_local Clock::time_point tAcceptedAt;
Clock::time_point AcceptedAt() {
    return tAcceptedAt;
}

// The connection workers: a few kept, more started while every one is busy, up to `most`, and the
// extra ones leave again after a while without work. A single player's game makes a handful of
// calls at a time; a burst (or a crowd of stalled clients) still gets a worker per connection up
// to the limit. Each connection's accept time is passed along to its worker.
class GrowingPool final : public httplib::TaskQueue {
public:
    GrowingPool(size_t kept, size_t most, std::chrono::milliseconds idleFor)
        : _kept(std::min(kept, most)), _most(std::max<size_t>(1, most)), _idleFor(idleFor) {}
    ~GrowingPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(_mutex);
        _jobs.push_back([fn = std::move(fn), at = Clock::now()] {
            tAcceptedAt = at;
            fn();
        });
        ReapLocked();
        if (_idle < _jobs.size() && _workers.size() < _most) {
            _workers.emplace_back();
            Worker& w = _workers.back();
            w.thread = std::thread([this, &w] { Run(w); });
        }
        lock.unlock();
        _wake.notify_one();
    }

    void shutdown() override {
        std::list<Worker> workers;
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        {
            std::lock_guard lock(_mutex);
            workers.swap(_workers);
        }
        // Workers finish what was queued, then leave.
        for (Worker& w : workers)
            if (w.thread.joinable()) w.thread.join();
    }

private:
    struct Worker {
        std::thread thread;
        bool done = false;
    };

    void Run(Worker& self) {
        ::pthread_setname_np(::pthread_self(), "host-worker");  // told apart in a thread count
        std::unique_lock lock(_mutex);
        for (;;) {
            ++_idle;
            const bool woke = _wake.wait_for(lock, _idleFor, [this] { return !_jobs.empty() || _stopping; });
            --_idle;
            if (!woke && Live() > _kept) break;  // idle long enough, and more than the kept few
            if (_jobs.empty()) {
                if (_stopping) break;
                continue;
            }
            std::function<void()> job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        self.done = true;
    }

    size_t Live() const {
        size_t n = 0;
        for (const Worker& w : _workers) n += w.done ? 0 : 1;
        return n;
    }

    // Joins workers that have left (their threads have returned or are about to).
    void ReapLocked() {
        for (auto it = _workers.begin(); it != _workers.end();) {
            if (!it->done) {
                ++it;
                continue;
            }
            it->thread.join();
            it = _workers.erase(it);
        }
    }

    const size_t _kept, _most;
    const std::chrono::milliseconds _idleFor;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::list<Worker> _workers;
    size_t _idle = 0;
    bool _stopping = false;
};

// httplib's server with its connection loop run over a DeadlineStream. The loop is the library's
// own shape (keep-alive wait, a bounded count of requests, then close); only the stream differs.
class GuardedServer final : public httplib::Server {
public:
    void SetLimits(const LocalServiceHost::Limits& limits) { _limits = limits; }
    int InFlight() const { return _inFlight.load(); }

private:
    bool process_and_close_socket(socket_t sock) override {
        DeadlineStream stream(sock, _limits, svr_sock_);
        bool ok = false;
        Clock::time_point since = AcceptedAt();
        for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            if (!stream.WaitForRequest(Millis(keep_alive_timeout_sec_ * 1000))) break;
            if (left != keep_alive_max_count_) since = Clock::now();
            stream.BeginRequest(since);
            bool closed = false;
            ++_inFlight;
            ok = process_request(stream, left == 1, closed, nullptr);
            --_inFlight;
            // A client past its deadline is let go even when it was answered (a 400 for a cut-off
            // body): kept alive, it would start trickling its next request.
            if (stream.Overran()) {
                Debug::Log("[LocalServiceHost] dropped a client that did not send its request within " +
                           std::to_string(_limits.requestDeadlineMs) + " ms");
                break;
            }
            if (!ok || closed) break;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    LocalServiceHost::Limits _limits;
    std::atomic<int> _inFlight{0};
};
}  // namespace

struct LocalServiceHost::Impl {
    GuardedServer server;
    std::thread thread;
    std::atomic<bool> running{false};
    int port = 0;
    std::string address = "127.0.0.1";
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
    };
    std::vector<Route> routes;
    Limits limits;
};

LocalServiceHost::LocalServiceHost() : _impl(std::make_unique<Impl>()) {}

LocalServiceHost::~LocalServiceHost() {
    Stop();
}

void LocalServiceHost::Handle(const std::string& method, const std::string& path, Handler handler) {
    _impl->routes.push_back({method, path, std::move(handler)});
}

bool LocalServiceHost::Start(int port) {
    return Start(port, "127.0.0.1");
}

bool LocalServiceHost::Start(int port, const std::string& address) {
    if (_impl->running) return true;
    _impl->address = address;
    auto* impl = _impl.get();
    auto dispatch = [impl](const httplib::Request& req, httplib::Response& res) {
        for (auto& route : impl->routes) {
            if (route.path != req.path) continue;
            if (route.method != "*" && route.method != req.method) continue;
            ServiceRequest sreq;
            sreq.method = req.method;
            sreq.path = req.path;
            sreq.body = req.body;
            for (auto& [k, v] : req.headers) {
                std::string key = k;
                for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                sreq.headers[key] = v;
            }
            ServiceResponse sres;
            try {
                sres = route.handler(sreq);
            } catch (const std::exception& e) {
                Debug::LogError(std::string("[LocalServiceHost] handler failed: ") + e.what());
                sres = {500, "application/json", "{\"Error\":\"internal error\"}"};
            }
            res.status = sres.status;
            if (!sres.body.empty()) res.set_content(sres.body, sres.contentType);
            return;
        }
        res.status = 404;
    };
    const Limits limits = impl->limits;
    impl->server.SetLimits(limits);
    // Oversized requests are refused from their headers, before a byte of the body is read.
    impl->server.set_payload_max_length(limits.maxBodyBytes);
    impl->server.set_pre_routing_handler([limits](const httplib::Request& req, httplib::Response& res) {
        size_t bytes = 0;
        for (auto& [k, v] : req.headers) bytes += k.size() + v.size() + 4;
        if (req.headers.size() > limits.maxHeaderCount || bytes > limits.maxHeaderBytes) {
            res.status = 431;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // A stalled client is dropped after the read time-out, a trickling one at the request's
    // deadline (see DeadlineStream); either holds one worker of a fixed pool for that long at most.
    impl->server.set_keep_alive_timeout(limits.keepAliveSeconds);
    impl->server.new_task_queue = [limits] {
        return new GrowingPool(limits.keptWorkers, limits.workers,
                               std::chrono::milliseconds(limits.workerIdleMs));
    };
    // Refusals made by the server itself (413, 431, 400) answer in the same JSON shape as ours.
    impl->server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty() && res.status != 404)
            res.set_content("{\"Error\":\"request refused (" + std::to_string(res.status) + ")\"}",
                            "application/json");
    });
    impl->server.Get(".*", dispatch);
    impl->server.Post(".*", dispatch);
    impl->server.Options(".*", dispatch);
    // cpp-httplib answers HEAD through the GET route without a body.
    impl->server.set_keep_alive_max_count(100);
    // Small JSON answers: without this, delayed ACKs add tens of milliseconds to every call.
    impl->server.set_tcp_nodelay(true);

    int bound = port == 0 ? impl->server.bind_to_any_port(address)
                          : (impl->server.bind_to_port(address, port) ? port : -1);
    if (bound <= 0) {
        Debug::LogError("[LocalServiceHost] could not bind " + address + ":" + std::to_string(port));
        return false;
    }
    impl->port = bound;
    impl->running = true;
    Debug::Log("[LocalServiceHost] serving on " + address + ":" + std::to_string(bound));
    impl->thread = std::thread([impl] {
        ::pthread_setname_np(::pthread_self(), "host-listener");
        impl->server.listen_after_bind();
    });
    // The socket is already bound and listening, so connections queue until the loop runs;
    // wait briefly for the loop so that Stop right after Start is clean.
    for (int i = 0; i < 200 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

namespace {
// Shuts down this process's accepted connections on the port, so that workers waiting on a
// kept-alive or stalled client see the end at once instead of at their time-out.
void ShutDownConnections(int port) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (...) {
            continue;
        }
        sockaddr_storage local{}, peer{};
        socklen_t localLen = sizeof local, peerLen = sizeof peer;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLen) != 0) continue;
        if (local.ss_family != AF_INET) continue;
        if (ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port) != port) continue;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLen) != 0) continue;  // not accepted
        ::shutdown(fd, SHUT_RDWR);
    }
}
}  // namespace

void LocalServiceHost::Stop() {
    if (!_impl || !_impl->running) return;
    _impl->server.stop();
    // Requests already being answered finish first; idle and half-sent connections do not wait.
    const auto limit = Clock::now() + Millis(_impl->limits.requestDeadlineMs + _impl->limits.writeTimeoutMs);
    while (_impl->server.InFlight() > 0 && Clock::now() < limit) std::this_thread::sleep_for(Millis(2));
    ShutDownConnections(_impl->port);
    if (_impl->thread.joinable()) _impl->thread.join();
    _impl->running = false;
}

void LocalServiceHost::SetLimits(const Limits& limits) {
    _impl->limits = limits;
}

bool LocalServiceHost::IsRunning() const {
    return _impl->running;
}
int LocalServiceHost::Port() const {
    return _impl->port;
}
std::string LocalServiceHost::BaseUrl() const {
    const bool any = _impl->address == "0.0.0.0" || _impl->address.empty();
    return "http://" + (any ? std::string("127.0.0.1") : _impl->address) + ":" + std::to_string(_impl->port);
}

}  // namespace Platform
