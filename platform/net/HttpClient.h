#pragma once
// HTTP on libcurl's multi interface, driven from the main thread: Poll() (once per frame, via
// AttachToFrameLoop) advances every transfer and calls the completion callbacks there. TLS
// certificates and host names are verified; only http and https are allowed; redirects are not
// followed. Request and response bodies and header values are never logged.
// A fault injector lets tests add latency, force a status or a time-out, or spoil the body of
// answers whose URL matches a pattern ('*' matches any run of characters).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class HttpErrorKind { None = 0, Timeout = 1, Connection = 2, Http = 3 };

const char* ToString(HttpErrorKind kind);

struct HttpRequest {
    std::string method = "GET";  // "GET", "HEAD", "POST" or another verb
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    double timeoutSeconds = 3.0;
};

struct HttpResponse {
    int status = 0;  // 0 when no answer arrived
    std::string body;
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorMessage;
    // The answer's header fields as they came (names as sent, values trimmed).
    std::vector<std::pair<std::string, std::string>> headers;
    // An answer arrived in full with a status below 400.
    bool Ok() const { return error == HttpErrorKind::None; }
    // The first header field of that name, compared without case; empty when there is none.
    std::string Header(std::string_view name) const;
};

struct HttpFault {
    enum class Body { Intact, Malformed, Truncated };
    std::string urlPattern = "*";
    double latencySeconds = 0;  // the request leaves this much later (counts against its time-out)
    int forcedStatus = 0;       // answer with this status (empty body) instead of sending
    bool timeout = false;       // never answer: the request times out
    Body body = Body::Intact;   // spoil the real answer's body
    int times = -1;             // how many requests it applies to; -1 for all
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Drops unfinished transfers without calling their callbacks.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client the game uses, polled by the frame loop.
    static HttpClient& Shared();

    // Sends one request on a client of its own and waits for its answer on the calling thread
    // (server code, which has no frame loop); bounded by the request's time-out.
    static HttpResponse Fetch(HttpRequest request);

    // Starts a request; the callback runs from a later Poll. Returns an id for Cancel.
    int Send(HttpRequest request, Callback done);
    int Head(const std::string& url, double timeoutSeconds, Callback done);
    int Get(const std::string& url, double timeoutSeconds, Callback done);
    // POST with "Content-Type: application/json" and the given extra headers.
    int PostJson(const std::string& url, std::string json, double timeoutSeconds, Callback done,
                 std::vector<std::pair<std::string, std::string>> headers = {});
    // The callback of a cancelled request is never called.
    void Cancel(int id);
    // Cancels every unfinished request (the end of a session).
    void CancelAll();

    // Advances transfers and runs the callbacks of finished ones. Main thread only.
    void Poll();
    // Registers Poll as a per-frame poller of the main-thread queue (once; undone by the destructor).
    void AttachToFrameLoop();
    std::size_t Pending() const;

    int AddFault(HttpFault fault);
    void RemoveFault(int id);
    void ClearFaults();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
