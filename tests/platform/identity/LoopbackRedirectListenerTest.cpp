// The redirect listener stops whenever it is asked to, also before its thread has begun to
// listen: a sign-in cancelled at once must not hang the game. Other local processes may crowd or
// trickle at it; the redirect must still get through and Stop must not wait on them.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/identity/LoopbackRedirectListener.h"

namespace {

using Platform::Identity::LoopbackRedirectListener;
using namespace std::chrono;

int PortOf(const LoopbackRedirectListener& listener) {
    const std::string uri = listener.RedirectUri();
    const size_t colon = uri.rfind(':');
    return std::stoi(uri.substr(colon + 1));
}

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends a request and reads the answer's status line ("" when the connection gives none).
std::string Request(int port, const std::string& target) {
    const int fd = Connect(port);
    if (fd < 0) return {};
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    const std::string req = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    (void)::send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string answer;
    char buf[512];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return answer.substr(0, answer.find("\r\n"));
}

TEST(LoopbackRedirectListener, StopsAtOnceEvenRightAfterStarting) {
    for (int i = 0; i < 50; ++i) {
        LoopbackRedirectListener listener;
        ASSERT_TRUE(listener.Start("/callback"));
        listener.Stop();
        EXPECT_FALSE(listener.Received().has_value());
    }
}

TEST(LoopbackRedirectListener, KeepsTheFirstRedirectDecodedAndRefusesOtherPaths) {
    LoopbackRedirectListener listener;
    ASSERT_TRUE(listener.Start("/callback"));
    const int port = PortOf(listener);
    EXPECT_EQ(Request(port, "/other?code=x"), "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(listener.Received().has_value());
    EXPECT_EQ(Request(port, "/callback?state=a%2Fb%3D&code=c+d&iss=https%3A%2F%2Fidp"), "HTTP/1.1 200 OK");
    EXPECT_EQ(Request(port, "/callback?state=second"), "HTTP/1.1 200 OK");
    auto got = listener.Received();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ((*got)["state"], "a/b=");
    EXPECT_EQ((*got)["code"], "c d");
    EXPECT_EQ((*got)["iss"], "https://idp");
}

TEST(LoopbackRedirectListener, ACrowdOfIdleAndTricklingClientsNeitherKeepsTheRedirectOutNorHoldsStop) {
    LoopbackRedirectListener listener;
    ASSERT_TRUE(listener.Start("/callback"));
    const int port = PortOf(listener);
    std::vector<int> idle;
    for (int i = 0; i < 300; ++i)
        if (const int fd = Connect(port); fd >= 0) idle.push_back(fd);
    ASSERT_GT(idle.size(), 200u);
    // Forty clients that send a request one byte at a time, never finishing it.
    std::vector<int> tricklers;
    for (int i = 0; i < 40; ++i)
        if (const int fd = Connect(port); fd >= 0) tricklers.push_back(fd);
    for (int fd : tricklers) (void)::send(fd, "G", 1, MSG_NOSIGNAL);

    // The browser's redirect comes through the crowd within the listener's own bound, not after it.
    const auto start = steady_clock::now();
    EXPECT_EQ(Request(port, "/callback?state=s&code=c"), "HTTP/1.1 200 OK");
    EXPECT_LT(steady_clock::now() - start, seconds(4));
    ASSERT_TRUE(listener.Received().has_value());
    EXPECT_EQ((*listener.Received())["code"], "c");

    for (int fd : tricklers) (void)::send(fd, "E", 1, MSG_NOSIGNAL);
    const auto stopAt = steady_clock::now();
    listener.Stop();
    EXPECT_LT(steady_clock::now() - stopAt, seconds(1)) << "Stop waits on no client";
    for (int fd : idle) ::close(fd);
    for (int fd : tricklers) ::close(fd);
}

TEST(LoopbackRedirectListener, AClientThatNeverFinishesItsRequestIsDropped) {
    LoopbackRedirectListener listener;
    ASSERT_TRUE(listener.Start("/callback"));
    const int fd = Connect(PortOf(listener));
    ASSERT_GE(fd, 0);
    (void)::send(fd, "GET /callback?st", 16, MSG_NOSIGNAL);
    timeval tv{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char buf[64];
    const auto start = steady_clock::now();
    EXPECT_EQ(::recv(fd, buf, sizeof buf, 0), 0) << "closed by the listener";
    EXPECT_LT(steady_clock::now() - start, seconds(8));
    EXPECT_FALSE(listener.Received().has_value());
    ::close(fd);
}

}  // namespace
