#include "platform/net/LocalServiceHost.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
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
    impl->thread = std::thread([impl] { impl->server.listen_after_bind(); });
    // The socket is already bound and listening, so connections queue until the loop runs;
    // wait briefly for the loop so that Stop right after Start is clean.
    for (int i = 0; i < 200 && !impl->server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LocalServiceHost::Stop() {
    if (!_impl || !_impl->running) return;
    _impl->server.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
    _impl->running = false;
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
