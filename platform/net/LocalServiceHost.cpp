#include "platform/net/LocalServiceHost.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform {

struct LocalServiceHost::Impl {
    httplib::Server server;
    std::thread thread;
    std::atomic<bool> running{false};
    int port = 0;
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
    if (_impl->running) return true;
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
    // A stalled client is dropped after the time-out; it holds one worker of a fixed pool that
    // is large enough for a real call to find a free one meanwhile.
    impl->server.set_read_timeout(limits.readTimeoutMs / 1000, (limits.readTimeoutMs % 1000) * 1000);
    impl->server.set_write_timeout(limits.writeTimeoutMs / 1000, (limits.writeTimeoutMs % 1000) * 1000);
    impl->server.set_keep_alive_timeout(limits.keepAliveSeconds);
    const size_t workers = limits.workers;
    impl->server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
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

    int bound = port == 0 ? impl->server.bind_to_any_port("127.0.0.1")
                          : (impl->server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        Debug::LogError("[LocalServiceHost] could not bind 127.0.0.1:" + std::to_string(port));
        return false;
    }
    impl->port = bound;
    impl->running = true;
    Debug::Log("[LocalServiceHost] serving on 127.0.0.1:" + std::to_string(bound));
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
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
    return "http://127.0.0.1:" + std::to_string(_impl->port);
}

}  // namespace Platform
