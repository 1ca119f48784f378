#pragma once
// Holds the game until the device is online: a HEAD request to the connectivity address (a
// setting; the app points it at its local service host) must answer 204. While offline it shows
// the no-internet message and checks again once the player confirms it. The first failure and
// the recovery of each wait are reported to analytics.
#include <functional>

#include "platform/async/Task.h"

namespace Orl {

class InternetCheckUtil {
public:
    using MessageBox = std::function<Platform::Async::Task<void>()>;

    static Platform::Async::Task<void> WaitForInternetConnection();
    static Platform::Async::Task<bool> PingInternet();
    static Platform::Async::Task<void> ShowNoInternetMessageAndWaitOK();

    // The message box until the UI framework's own is wired in. The default logs the message and
    // counts as confirmed after RetryDelayMs (headless runs have nobody to press the button).
    static void SetMessageBox(MessageBox box);
    static inline int RetryDelayMs = 1000;
};

}  // namespace Orl
