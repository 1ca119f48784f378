#include "game/core/net/InternetCheckUtil.h"

#include <memory>

#include "kit/analytics/AnalyticsManager.h"
#include "kit/core/Log.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Log.h"
#include "platform/net/Connectivity.h"
#include "platform/net/HttpClient.h"

namespace Orl {

namespace {
InternetCheckUtil::MessageBox& Box() {
    static InternetCheckUtil::MessageBox box;
    return box;
}

Platform::Async::Task<void> DefaultMessageBox() {
    Game::Log::Warning("[InternetCheck] txtWarning: txtPlayOfflineWarning");
    co_await Platform::Async::Delay(InternetCheckUtil::RetryDelayMs);
}
}  // namespace

void InternetCheckUtil::SetMessageBox(MessageBox box) {
    Box() = std::move(box);
}

Platform::Async::Task<void> InternetCheckUtil::ShowNoInternetMessageAndWaitOK() {
    if (Box())
        co_await Box()();
    else
        co_await DefaultMessageBox();
}

Platform::Async::Task<bool> InternetCheckUtil::PingInternet() {
    auto& client = Platform::HttpClient::Shared();
    client.AttachToFrameLoop();
    struct Answer {
        bool done = false;
        bool online = false;
    };
    auto answer = std::make_shared<Answer>();
    // Online only on 204 (a captive portal answers 200). The connection is not kept: a check is
    // rare, and an idle kept connection holds the service host's worker when it stops.
    Platform::HttpRequest request;
    request.method = "HEAD";
    request.url = Platform::Connectivity::CheckUrl();
    request.headers = {{"Connection", "close"}};
    request.timeoutSeconds = Platform::Connectivity::kDefaultTimeoutSeconds;
    if (request.url.empty()) Game::Log::Warning("[InternetCheck] No connectivity address is set");
    const int id = client.Send(std::move(request), [answer](const Platform::HttpResponse& response) {
        answer->online = response.Ok() && response.status == 204;
        answer->done = true;
    });
    // The request is released however the wait ends (a cancelled level, shutdown).
    struct CancelOnExit {
        Platform::HttpClient& client;
        int id;
        std::shared_ptr<Answer> answer;
        ~CancelOnExit() {
            if (!answer->done) client.Cancel(id);
        }
    } guard{client, id, answer};
    // A frame wait rather than a completion source, so that cancellation reaches it. Named: GCC 12
    // destroys a lambda temporary of a co_await expression twice.
    Platform::Async::WaitUntil answered([answer] { return answer->done; });
    co_await answered;
    co_return answer->online;
}

Platform::Async::Task<void> InternetCheckUtil::WaitForInternetConnection() {
    using Brisko::Analytics::AnalyticsManager;
    bool reported = false;
    while (true) {
        if (!Platform::Connectivity::IsNetworkReachable()) {
            if (!reported) {
                Game::Log::Warning("[InternetCheck] No network interface.");
                AnalyticsManager::LogEvent("offline_detected_on_launch",
                                           {{"reason", "no_network_interface"}});
                reported = true;
            }
            co_await ShowNoInternetMessageAndWaitOK();
            continue;
        }
        const bool online = co_await PingInternet();
        if (!online) {
            if (!reported) {
                Game::Log::Warning("[InternetCheck] Network interface available but no internet.");
                AnalyticsManager::LogEvent("offline_detected_on_launch", {{"reason", "ping_failed"}});
                reported = true;
            }
            co_await ShowNoInternetMessageAndWaitOK();
            continue;
        }
        if (reported) {
            Platform::Debug::Log("[InternetCheck] Internet connection verified. Proceeding...");
            AnalyticsManager::LogEvent("online_restored_on_launch");
        }
        co_return;
    }
}

}  // namespace Orl
