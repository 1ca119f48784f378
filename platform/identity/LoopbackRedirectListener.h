#pragma once
// The receiving end of a browser sign-in: a one-shot HTTP listener on 127.0.0.1 (a free port)
// that takes the provider's redirect, keeps its query parameters for the main thread and shows
// the player a page saying they may go back to the game. Only 127.0.0.1 is bound, and only the
// first redirect to the path counts. Any local process can connect, so no client may hold it:
// one thread serves every connection without blocking, a connection that has not sent its whole
// request within a few seconds is dropped, a crowd of them loses its oldest to a newcomer, and
// Stop returns at once whatever the clients do. Nothing it receives is logged.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Identity {

class LoopbackRedirectListener {
public:
    LoopbackRedirectListener();
    ~LoopbackRedirectListener();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

    // False (logged) when no port could be bound.
    bool Start(const std::string& path = "/callback");
    void Stop();
    // "http://127.0.0.1:<port><path>"
    std::string RedirectUri() const;
    // The redirect's query parameters, once it came; thread-safe.
    std::optional<std::map<std::string, std::string>> Received() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform::Identity
