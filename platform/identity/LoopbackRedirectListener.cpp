#include "platform/identity/LoopbackRedirectListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Identity {

namespace {

using Clock = std::chrono::steady_clock;

// A browser on the same machine sends its request the moment it connects; anything slower is
// not a browser, and holding it would let any local process keep the redirect out.
constexpr auto kRequestDeadline = std::chrono::seconds(3);
constexpr size_t kMaxRequestBytes = 8 * 1024;
constexpr size_t kMaxConnections = 32;

struct Connection {
    int fd = -1;
    Clock::time_point deadline;
    std::string head;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Query escaping undone: "%xx" and '+' for a space (a bad escape is kept as it came).
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> ParseQuery(std::string_view query) {
    std::map<std::string, std::string> params;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // The first of a repeated name counts, as it did with the HTTP library before.
        params.emplace(PercentDecode(pair.substr(0, eq)),
                       eq == std::string_view::npos ? std::string() : PercentDecode(pair.substr(eq + 1)));
    }
    return params;
}

void SendAndClose(int fd, const char* status, std::string_view body) {
    std::string response = std::string("HTTP/1.1 ") + status +
                           "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                           "Cache-Control: no-store\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
    // One try on a non-blocking socket: a page this small fits the socket's buffer, and a client
    // that will not take it is not worth waiting for.
    (void)::send(fd, response.data(), response.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
}

}  // namespace

struct LoopbackRedirectListener::Impl {
    std::thread thread;
    std::string path;
    int port = 0;
    int listenFd = -1;
    int wakeRead = -1, wakeWrite = -1;
    mutable std::mutex mutex;
    std::optional<std::map<std::string, std::string>> received;

    // A complete request head: the redirect is kept (the first one only), everything else refused.
    void Answer(Connection& c) {
        const size_t lineEnd = c.head.find("\r\n");
        const std::string_view line = std::string_view(c.head).substr(0, lineEnd);
        const size_t sp1 = line.find(' ');
        const size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp2 == std::string_view::npos || line.substr(0, sp1) != "GET") {
            SendAndClose(c.fd, "400 Bad Request", "");
            return;
        }
        const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
        const size_t q = target.find('?');
        if (target.substr(0, q) != path) {
            SendAndClose(c.fd, "404 Not Found", "");
            return;
        }
        {
            std::lock_guard lock(mutex);
            if (!received)
                received =
                    ParseQuery(q == std::string_view::npos ? std::string_view() : target.substr(q + 1));
        }
        SendAndClose(c.fd, "200 OK",
                     "<!doctype html><html><body><p>Sign-in finished. You can close this window and go "
                     "back to Moorvale.</p></body></html>");
    }

    // One thread, never blocked by any client: every socket is non-blocking, and each connection
    // has until its deadline to send a whole request head.
    void Run() {
        std::deque<Connection> open;
        std::vector<pollfd> fds;
        for (;;) {
            const auto now = Clock::now();
            for (auto it = open.begin(); it != open.end();) {
                if (now >= it->deadline) {
                    ::close(it->fd);
                    it = open.erase(it);
                } else {
                    ++it;
                }
            }
            fds.clear();
            fds.push_back({wakeRead, POLLIN, 0});
            fds.push_back({listenFd, POLLIN, 0});
            for (const auto& c : open) fds.push_back({c.fd, POLLIN, 0});
            int timeoutMs = 1000;
            for (const auto& c : open) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now);
                timeoutMs =
                    std::min<int>(timeoutMs, static_cast<int>(std::max<int64_t>(left.count(), 0)) + 1);
            }
            if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) break;
            if (fds[0].revents) break;  // Stop
            // Reads first: the connections polled are the first open.size() of the list.
            std::vector<size_t> done;
            for (size_t i = 0; i < open.size() && i + 2 < fds.size(); ++i) {
                if (!fds[i + 2].revents) continue;
                Connection& c = open[i];
                char buf[2048];
                const ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                    ::close(c.fd);
                    done.push_back(i);
                    continue;
                }
                if (n < 0) continue;
                c.head.append(buf, static_cast<size_t>(n));
                if (c.head.find("\r\n\r\n") != std::string::npos) {
                    Answer(c);
                    done.push_back(i);
                } else if (c.head.size() > kMaxRequestBytes) {
                    SendAndClose(c.fd, "431 Request Header Fields Too Large", "");
                    done.push_back(i);
                }
            }
            for (auto it = done.rbegin(); it != done.rend(); ++it) open.erase(open.begin() + *it);
            if (fds[1].revents) {
                for (;;) {
                    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                    if (fd < 0) break;
                    // Room for the newcomer at the cost of the oldest: a browser connects and
                    // speaks at once, so a crowd of idle connections cannot keep it out.
                    if (open.size() >= kMaxConnections) {
                        ::close(open.front().fd);
                        open.pop_front();
                    }
                    open.push_back({fd, Clock::now() + kRequestDeadline, {}});
                }
            }
        }
        for (auto& c : open) ::close(c.fd);
    }
};

LoopbackRedirectListener::LoopbackRedirectListener() : _impl(std::make_unique<Impl>()) {}

LoopbackRedirectListener::~LoopbackRedirectListener() {
    Stop();
}

bool LoopbackRedirectListener::Start(const std::string& path) {
    if (_impl->thread.joinable()) return true;
    auto* impl = _impl.get();
    impl->path = path;
    auto fail = [impl](const char* what) {
        Debug::LogError(std::string("[Identity] the sign-in redirect listener could not ") + what);
        for (int* fd : {&impl->listenFd, &impl->wakeRead, &impl->wakeWrite})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        return false;
    };
    impl->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (impl->listenFd < 0) return fail("make a socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // a new free port each time
    socklen_t len = sizeof addr;
    if (::bind(impl->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(impl->listenFd, 64) != 0 ||
        ::getsockname(impl->listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return fail("bind 127.0.0.1");
    impl->port = ntohs(addr.sin_port);
    int wake[2];
    if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) return fail("make its wake-up pipe");
    impl->wakeRead = wake[0];
    impl->wakeWrite = wake[1];
    impl->thread = std::thread([impl] { impl->Run(); });
    return true;
}

void LoopbackRedirectListener::Stop() {
    if (!_impl->thread.joinable()) return;
    // The listening thread never blocks on a client, so it sees the wake-up at once.
    const char byte = 1;
    (void)::write(_impl->wakeWrite, &byte, 1);
    _impl->thread.join();
    for (int* fd : {&_impl->listenFd, &_impl->wakeRead, &_impl->wakeWrite})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
}

std::string LoopbackRedirectListener::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(_impl->port) + _impl->path;
}

std::optional<std::map<std::string, std::string>> LoopbackRedirectListener::Received() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->received;
}

}  // namespace Platform::Identity
