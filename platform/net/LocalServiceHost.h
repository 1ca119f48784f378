#pragma once
// A small HTTP server on a loopback port, started by the app: it answers the connectivity check
// and serves the game's own web functions. Handlers run on the server's worker threads; they
// must not touch game state (they talk to the embedded backend, which locks for itself).
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Platform {

struct ServiceRequest {
    std::string method;  // "GET", "HEAD", "POST"
    std::string path;
    std::map<std::string, std::string> headers;  // names lower-case
    std::string body;
};

struct ServiceResponse {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
};

class LocalServiceHost {
public:
    using Handler = std::function<ServiceResponse(const ServiceRequest&)>;

    LocalServiceHost();
    ~LocalServiceHost();
    LocalServiceHost(const LocalServiceHost&) = delete;
    LocalServiceHost& operator=(const LocalServiceHost&) = delete;

    // What a client may send and how long it may take; set before Start.
    struct Limits {
        size_t maxBodyBytes = 1 << 20;  // larger bodies get 413 before they are read
        size_t maxHeaderCount = 64;     // more, or more bytes, get 431
        size_t maxHeaderBytes = 16 << 10;
        int readTimeoutMs = 2000;  // a client silent this long in a request is dropped
        int writeTimeoutMs = 2000;
        // The whole request (line, headers, body) must arrive this soon after its first byte, and
        // the whole answer be taken this soon after its first, however the bytes trickle.
        int requestDeadlineMs = 4000;
        int keepAliveSeconds = 2;  // an idle kept-alive connection is closed after this
        size_t workers = 32;       // the most connection workers at once
        size_t keptWorkers = 2;    // workers kept while there is nothing to do
        int workerIdleMs = 10000;  // an extra worker idle this long leaves
    };
    void SetLimits(const Limits& limits);

    // Routes are exact paths; register them before Start. method "*" matches any method.
    void Handle(const std::string& method, const std::string& path, Handler handler);

    // Binds 127.0.0.1 on the given port (0 picks a free one) and serves on a background thread.
    // Returns false (and logs) when the port cannot be bound.
    bool Start(int port = 0);
    // The same on the given address ("0.0.0.0" for every interface).
    bool Start(int port, const std::string& address);
    // Stops taking connections, lets the requests in flight be answered, then closes the rest.
    void Stop();
    bool IsRunning() const;
    int Port() const;
    // "http://<address>:<port>" (127.0.0.1 when bound to every interface)
    std::string BaseUrl() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
