/*
 * Runs HTTP requests without blocking, on one curl multi handle per client that moves only when
 * polled. Send stores a transfer under a new id and starts it at once, unless the request is
 * malformed or an injected fault holds it back. Poll releases held transfers, drives curl, turns
 * finished ones into responses and runs the callbacks last, so an answer is never delivered from
 * inside Send. Faults are matched by URL when a request is sent and can delay it, time it out,
 * force a status or spoil the body.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "platform/engine/Lockstep.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace Platform {

namespace {

using SteadyClock = std::chrono::steady_clock;
// 32 shifted left by 20 is 33,554,432 bytes (32 MiB), the most one response body may hold.
constexpr std::size_t kMaxBodyBytes = 32u << 20;

// The body given by a Malformed fault; its last tag is left unclosed on purpose.
const char* const kMalformedBody = "<html><body>502 Bad Gateway</body></html";

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

bool GlobMatch(std::string_view pattern, std::string_view text) {
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// For log lines: no query string (it may carry tokens).
std::string Redacted(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

bool HasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// The size is checked before appending, so the body never passes the limit. Returning fewer bytes
// than were offered makes curl end with CURLE_WRITE_ERROR, which Finish reports as "Response too
// large".
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    size_t n = size * count;
    if (body->size() + n > kMaxBodyBytes) return 0;  // aborts the transfer
    body->append(data, n);
    return n;
}

constexpr size_t kMaxHeaderBytes = 64 * 1024;

struct HeaderSink {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t bytes = 0;
};

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return std::string(s);
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<HeaderSink*>(user);
    const size_t n = size * count;
    // The byte count is not reset with the fields below, so interim responses count toward the
    // limit too.
    sink->bytes += n;
    if (sink->bytes > kMaxHeaderBytes) return 0;  // aborts the transfer
    const std::string_view line(data, n);
    // A new status line (after a 100 Continue) starts the fields afresh.
    if (line.starts_with("HTTP/")) {
        sink->fields.clear();
        return n;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers has no colon and is skipped. "Content-Type:
    // text/html\r\n" is stored as "Content-Type" and "text/html".
    if (colon != std::string_view::npos && colon > 0)
        sink->fields.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    return n;
}

}  // namespace

// Compares names without regard to case and returns the first match; a missing header and one with
// an empty value both give an empty string. The casts matter because tolower is undefined for
// negative char values.
std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [n, v] : headers) {
        if (n.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(n[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        if (same) return v;
    }
    return {};
}

const char* ToString(HttpErrorKind kind) {
    switch (kind) {
        case HttpErrorKind::None:
            return "none";
        case HttpErrorKind::Timeout:
            return "timeout";
        case HttpErrorKind::Connection:
            return "connection";
        case HttpErrorKind::Http:
            return "http";
    }
    return "?";
}

struct HttpClient::Impl {
    // Once started, curl holds pointers to this object, its body and its answerHeaders, so a
    // Transfer must not move until Release. Being a std::map value gives it that fixed address.
    struct Transfer {
        HttpRequest request;
        Callback done;
        std::optional<HttpFault> fault;
        SteadyClock::time_point releaseAt;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        HeaderSink answerHeaders;
        std::optional<HttpResponse> immediate;  // finished without a transfer
    };

    CURLM* multi = nullptr;
    std::map<int, Transfer> transfers;
    std::vector<std::pair<int, HttpFault>> faults;
    int nextId = 1;
    int nextFault = 1;
    // 0 means the client is not attached to the frame loop.
    int pollerId = 0;

    ~Impl() {
        // Easy handles must leave the multi handle before it is cleaned up. Callbacks of transfers
        // still pending are dropped, not run.
        for (auto& [id, t] : transfers) Release(t);
        if (multi) curl_multi_cleanup(multi);
    }

    // May be called twice, since freed pointers are nulled. The header list goes after the easy
    // handle, because curl uses the list without copying it.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }

    // The first matching fault in order of adding wins. A positive times is counted down and the
    // fault erased at zero; with times at 0 or below it stays until removed. The copy is taken
    // first because erasing ends the life of f.
    std::optional<HttpFault> TakeFault(const std::string& url) {
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            auto& f = it->second;
            if (!GlobMatch(f.urlPattern, url)) continue;
            HttpFault copy = f;
            if (f.times > 0 && --f.times == 0) faults.erase(it);
            return copy;
        }
        return std::nullopt;
    }

    // Hands the transfer to curl; false when it could not be set up (the reason in `immediate`).
    bool Start(Transfer& t, double timeoutSeconds) {
        const auto fail = [&](HttpErrorKind kind, std::string message) {
            t.immediate = HttpResponse{0, {}, kind, std::move(message), {}};
            return false;
        };
        // A request with no time left fails here, since curl reads a timeout of 0 as no limit. The
        // floor of 1 ms below serves the same end: 0.0004 s would otherwise be cut to 0.
        if (timeoutSeconds <= 0) return fail(HttpErrorKind::Timeout, "Request timeout");
        CURL* e = curl_easy_init();
        if (!e) return fail(HttpErrorKind::Connection, "Cannot create request");
        t.easy = e;
        auto& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect is returned as its own 3xx status; the connectivity check relies on this to
        // tell it from a 204.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        const long ms = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.body);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t.answerHeaders);
        // Poll reads this pointer back to find the transfer a finished handle belongs to.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        if (r.method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (r.method == "POST") {
            // The size has to be set before COPYPOSTFIELDS, which copies that many bytes;
            // otherwise curl would measure the body up to its first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
        } else if (r.method != "GET") {
            // This changes only the verb; the post fields below are what attach a body, as for a
            // PUT.
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
            if (!r.body.empty()) {
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
                curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
            }
        }
        // No "Expect: 100-continue" round trip on posts.
        t.headers = curl_slist_append(t.headers, "Expect:");
        for (auto& [name, value] : r.headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        // The list is kept in t.headers because it must outlive the transfer; Release frees it.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        if (curl_multi_add_handle(multi, e) != CURLM_OK)
            return fail(HttpErrorKind::Connection, "Cannot start request");
        return true;
    }

    // Builds the response from curl's result. A 404 is a completed transfer, so it keeps its body
    // and headers and is marked Http; a failed transfer drops both but keeps whatever status had
    // arrived, 0 if none.
    HttpResponse Finish(Transfer& t, CURLcode code) {
        HttpResponse res;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        res.status = static_cast<int>(status);
        if (code == CURLE_OK) {
            res.body = std::move(t.body);
            res.headers = std::move(t.answerHeaders.fields);
            if (status >= 400) {
                res.error = HttpErrorKind::Http;
                res.errorMessage = "HTTP/1.1 " + std::to_string(status);
            }
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            res.error = HttpErrorKind::Timeout;
            res.errorMessage = "Request timeout";
        } else if (code == CURLE_WRITE_ERROR) {
            res.error = HttpErrorKind::Connection;
            res.errorMessage = "Response too large";
        } else {
            res.error = HttpErrorKind::Connection;
            res.errorMessage = curl_easy_strerror(code);
        }
        // Spoils the body of a faulted request that really went through curl; forced statuses
        // never reach this point. Truncated keeps the first half, so 101 bytes become 50.
        if (t.fault && res.error != HttpErrorKind::Timeout) {
            if (t.fault->body == HttpFault::Body::Malformed) res.body = kMalformedBody;
            if (t.fault->body == HttpFault::Body::Truncated) res.body.resize(res.body.size() / 2);
        }
        return res;
    }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
    // A function-local static, so curl's global setup runs once, before the first multi handle is
    // made.
    static CurlGlobal global;
    _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The poller captured this client, so it must be gone before the client is.
    if (_impl->pollerId) MainThread::RemovePoller(_impl->pollerId);
}

// Blocks the calling thread until the answer is there, polling every 2 ms. The private client
// keeps other requests' callbacks from running in here, and faults added to another client do not
// apply.
HttpResponse HttpClient::Fetch(HttpRequest request) {
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Send(std::move(request), [&answer](const HttpResponse& r) { answer = r; });
    while (!answer) {
        client.Poll();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *answer;
}

// The shared client is not attached to the frame loop here; until it is attached or polled, no
// answers arrive.
HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

int HttpClient::Send(HttpRequest request, Callback done) {
    const int id = _impl->nextId++;
    Impl::Transfer t;
    t.request = std::move(request);
    t.done = std::move(done);
    const auto now = SteadyClock::now();
    const auto seconds = [](double s) {
        return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(s));
    };
    // A line break in the method, URL or a header could end its line early and add lines to the
    // request, so such a request is refused. It uses up no fault.
    bool headersOk = !HasLineBreak(t.request.method) && !HasLineBreak(t.request.url);
    for (auto& [n, v] : t.request.headers)
        headersOk = headersOk && !HasLineBreak(n) && !HasLineBreak(v) && !n.empty();
    if (!headersOk) {
        t.immediate = HttpResponse{0, {}, HttpErrorKind::Connection, "Invalid request line or header", {}};
    } else {
        t.fault = _impl->TakeFault(t.request.url);
        if (t.fault && t.fault->timeout) {
            t.releaseAt = now + seconds(t.request.timeoutSeconds);
        } else if (t.fault) {
            // Latency counts against the request's timeout: with 0.5 s of latency and a 5 s
            // timeout, the transfer is released after 0.5 s and Poll gives curl the remaining 4.5
            // s. A latency of 8 s is cut to 5 s here and reported as a timeout.
            t.releaseAt = now + seconds(std::min(t.fault->latencySeconds, t.request.timeoutSeconds));
        } else {
            t.releaseAt = now;
        }
    }
    auto [it, inserted] = _impl->transfers.emplace(id, std::move(t));
    auto& stored = it->second;
    // Starting waits until the transfer is in the map, since curl keeps pointers into it. If Start
    // fails, the reason sits in immediate and the next Poll delivers it.
    if (!stored.immediate && !stored.fault) _impl->Start(stored, stored.request.timeoutSeconds);
    return id;
}

int HttpClient::Head(const std::string& url, double timeoutSeconds, Callback done) {
    return Send(HttpRequest{"HEAD", url, {}, {}, timeoutSeconds}, std::move(done));
}

int HttpClient::Get(const std::string& url, double timeoutSeconds, Callback done) {
    return Send(HttpRequest{"GET", url, {}, {}, timeoutSeconds}, std::move(done));
}

int HttpClient::PostJson(const std::string& url, std::string json, double timeoutSeconds, Callback done,
                         std::vector<std::pair<std::string, std::string>> headers) {
    headers.insert(headers.begin(), {"Content-Type", "application/json"});
    return Send(HttpRequest{"POST", url, std::move(headers), std::move(json), timeoutSeconds},
                std::move(done));
}

// The callback is dropped without being called, and an unknown id is ignored. A request whose
// answer the running Poll has already collected is no longer in the map, so its callback still
// runs.
void HttpClient::Cancel(int id) {
    auto it = _impl->transfers.find(id);
    if (it == _impl->transfers.end()) return;
    _impl->Release(it->second);
    _impl->transfers.erase(it);
}

void HttpClient::CancelAll() {
    for (auto& [id, t] : _impl->transfers) _impl->Release(t);
    _impl->transfers.clear();
}

std::size_t HttpClient::Pending() const {
    return _impl->transfers.size();
}

void HttpClient::Poll() {
    auto& impl = *_impl;
    const auto now = SteadyClock::now();
    std::vector<std::pair<Callback, HttpResponse>> finished;
    // Ends one transfer: logs a failure, frees its curl handles, queues the callback with its
    // response and returns the iterator after the erased entry. The response is taken by value, so
    // it survives the erase even when it came from the transfer itself.
    auto complete = [&](std::map<int, Impl::Transfer>::iterator it, HttpResponse res) {
        if (!res.Ok())
            Debug::LogWarning("[HttpClient] " + it->second.request.method + " " +
                              Redacted(it->second.request.url) + " failed: " + ToString(res.error) + " (" +
                              res.errorMessage + ")");
        impl.Release(it->second);
        finished.emplace_back(std::move(it->second.done), std::move(res));
        return impl.transfers.erase(it);
    };

    // Requests held back by a fault, or finished before they started.
    for (auto it = impl.transfers.begin(); it != impl.transfers.end();) {
        auto& t = it->second;
        if (t.immediate) {
            it = complete(it, *t.immediate);
            continue;
        }
        // Left alone are transfers already with curl and those whose fault is not yet due.
        if (t.easy || !t.fault || now < t.releaseAt) {
            ++it;
            continue;
        }
        if (t.fault->timeout) {
            it = complete(it, HttpResponse{0, {}, HttpErrorKind::Timeout, "Request timeout", {}});
        } else if (t.fault->latencySeconds >= t.request.timeoutSeconds) {
            it = complete(it, HttpResponse{0, {}, HttpErrorKind::Timeout, "Request timeout", {}});
        } else if (t.fault->forcedStatus > 0) {
            // A forced status answers without touching the network: 503 becomes an Http error, 204
            // a success with an empty body.
            HttpResponse res{t.fault->forcedStatus, {}, HttpErrorKind::None, {}, {}};
            if (res.status >= 400) {
                res.error = HttpErrorKind::Http;
                res.errorMessage = "HTTP/1.1 " + std::to_string(res.status);
            }
            it = complete(it, std::move(res));
        } else if (!impl.Start(t, t.request.timeoutSeconds - t.fault->latencySeconds)) {
            it = complete(it, *t.immediate);
        } else {
            ++it;
        }
    }

    int running = 0;
    // Transfers released above are already in the multi handle, so they make their first progress
    // in this same poll.
    curl_multi_perform(impl.multi, &running);
    // In lockstep every transfer under way is owed its answer in this poll: wait for it, within
    // the bound, so that answers never land a frame early or late depending on thread timing.
    if (Lockstep::IsOn() && running > 0) {
        const auto deadline =
            SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                     std::chrono::duration<double>(Lockstep::BoundSeconds()));
        while (running > 0 && SteadyClock::now() < deadline) {
            // Waits at most 10 ms for socket activity, so the deadline is checked again even when
            // nothing arrives.
            curl_multi_poll(impl.multi, nullptr, 0, 10, nullptr);
            curl_multi_perform(impl.multi, &running);
        }
        if (running > 0)
            Debug::LogWarning("[HttpClient] " + std::to_string(running) +
                              " transfer(s) still unanswered after the lockstep bound");
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Impl::Transfer* tp = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&tp));
        for (auto it = impl.transfers.begin(); it != impl.transfers.end(); ++it) {
            if (&it->second != tp) continue;
            // The result is read before complete frees the easy handle, because curl's message
            // does not outlive the handle's removal.
            auto res = impl.Finish(it->second, msg->data.result);
            complete(it, std::move(res));
            break;
        }
    }

    // Callbacks last: they may start or cancel requests.
    for (auto& [cb, res] : finished) {
        if (!cb) continue;
        // An exception from one callback is logged so that the remaining answers are still
        // delivered.
        try {
            cb(res);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
}

void HttpClient::AttachToFrameLoop() {
    // A second call changes nothing; two pollers would drive the client twice a frame, and only
    // one id is kept for removal.
    if (_impl->pollerId) return;
    _impl->pollerId = MainThread::AddPoller([this] { Poll(); });
}

int HttpClient::AddFault(HttpFault fault) {
    int id = _impl->nextFault++;
    _impl->faults.emplace_back(id, std::move(fault));
    return id;
}

// Requests already sent carry their own copy of the fault, so removing it affects later ones only.
void HttpClient::RemoveFault(int id) {
    std::erase_if(_impl->faults, [id](auto& f) { return f.first == id; });
}

void HttpClient::ClearFaults() {
    _impl->faults.clear();
}

}  // namespace Platform
