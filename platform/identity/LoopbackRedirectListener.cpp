#include "platform/identity/LoopbackRedirectListener.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/engine/Log.h"

namespace Platform::Identity {

struct LoopbackRedirectListener::Impl {
    httplib::Server server;
    std::thread thread;
    std::string path;
    int port = 0;
    mutable std::mutex mutex;
    std::optional<std::map<std::string, std::string>> received;
    std::atomic<bool> finished{false};
};

LoopbackRedirectListener::LoopbackRedirectListener() : _impl(std::make_unique<Impl>()) {}

LoopbackRedirectListener::~LoopbackRedirectListener() {
    Stop();
}

bool LoopbackRedirectListener::Start(const std::string& path) {
    if (_impl->thread.joinable()) return true;
    _impl->path = path;
    auto* impl = _impl.get();
    impl->server.Get(path, [impl](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(impl->mutex);
            if (!impl->received) {
                std::map<std::string, std::string> params;
                for (const auto& [k, v] : req.params) params.emplace(k, v);
                impl->received = std::move(params);
            }
        }
        res.set_content(
            "<!doctype html><html><body><p>Sign-in finished. You can close this window and go back "
            "to Moorvale.</p></body></html>",
            "text/html; charset=utf-8");
    });
    impl->server.set_keep_alive_max_count(1);
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) {
        Debug::LogError("[Identity] the sign-in redirect listener could not bind 127.0.0.1");
        return false;
    }
    impl->finished = false;
    impl->thread = std::thread([impl] {
        impl->server.listen_after_bind();
        impl->finished = true;
    });
    return true;
}

void LoopbackRedirectListener::Stop() {
    if (!_impl->thread.joinable()) return;
    // The server ignores a stop that comes before its thread has begun to listen, and would then
    // listen for ever: a sign-in cancelled right after it started hung the game here. Wait
    // (bounded) for the listening to begin, then stop it.
    for (int i = 0; i < 400 && !_impl->server.is_running() && !_impl->finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    _impl->server.stop();
    _impl->thread.join();
}

std::string LoopbackRedirectListener::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(_impl->port) + _impl->path;
}

std::optional<std::map<std::string, std::string>> LoopbackRedirectListener::Received() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->received;
}

}  // namespace Platform::Identity
