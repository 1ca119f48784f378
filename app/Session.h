#pragma once
// One run of the game: the long-lived services it needs (the log file, the device store, the
// window, the save writer, lockstep, audio, haptics, the embedded backend and its function host,
// sign-in, the HTTP client, the local service host) started in order and stopped in reverse. The
// executable holds one for its run and the tests that start the app its way hold one too, so
// both start the same services the same way. Whatever was started is stopped by Stop or, on an
// exception, by the destructor.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/LocalServiceHost.h"
#include "platform/services/AdNetwork.h"

namespace Platform {
class IRenderer;
}

namespace App {

class SignInWiring;

struct SessionOptions {
    // Without a window: the null renderer, the virtual clock, lockstep, a silent sound device.
    bool headless = true;
    // The window's size (0: the renderer's own) and mode; unused headless.
    int windowWidth = 0;
    int windowHeight = 0;
    bool fullscreen = false;
    unsigned seed = 1;
    // Where the connectivity check goes; empty: this session's own service host.
    std::string connectivityUrl;
    // The run's log file; empty: none.
    std::filesystem::path logFile;
    // The house ads of the run and the first-run consent dialog. Quiet unless asked for: recorded
    // runs were made with no ad ever ready and no dialog, and an ad or a dialog over the screen
    // would take the touches they replay. The executable turns both on for a person playing.
    Platform::Services::AdFault adFault = Platform::Services::AdFault::NotReady;
    bool askConsent = false;
    // The shop's offer loop opening its pack popup by itself: quiet for the same reason.
    bool automaticOffers = false;
    // The live event's welcome popup, which opens by itself once per run: quiet for the same reason.
    bool eventStartPopups = false;
};

class Session {
public:
    explicit Session(SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts every service, in order. False when a window was asked for and cannot draw (Error
    // says why); what had started is stopped again. Without any window at all the run goes on
    // headless.
    bool Start();
    // Loads the boot scene (an empty world, logged, when it cannot be) and lets touches, the
    // mouse and an input script reach the UI. False when the boot scene could not be loaded.
    bool Boot();
    // Lets the last frames' saves finish: their file writes complete on the save worker and
    // resume on the main thread; then the device store is written.
    void SettleSaves();
    // Stops what was started, in reverse order. Safe to call twice.
    void Stop();

    bool Running() const { return !_stops.empty(); }
    // Headless, whether asked or because no window could be opened.
    bool Headless() const { return _options.headless; }
    // The renderer of the run (for the screenshot); none before Start.
    Platform::IRenderer* View() const { return _view; }
    const Platform::LocalServiceHost& ServiceHost() const { return _serviceHost; }
    const std::string& Error() const { return _error; }

    // What a test keeps between two runs of the app in one process.
    enum class Keep {
        Nothing,     // a fresh process: no device store, no save writer, nothing set
        DeviceData,  // the device store and the save writer stay, as a second start would find them
    };
    // Everything a run leaves behind in the process back to how a fresh process has it: the world,
    // tasks and tweens, the backend and its client, player data, analytics, remote config,
    // sign-in, managers and their quit flags, seams, lockstep and the connectivity address.
    static void ResetAllForTests(Keep keep = Keep::Nothing);

    // The analytics queue's file in the data folder.
    static constexpr const char* kAnalyticsQueueFile = "analytics-queue.log";
    // The notification schedule's file in the data folder.
    static constexpr const char* kNotificationScheduleFile = "notifications.json";

private:
    void Started(std::function<void()> stop);
    void StartAnalytics();
    void StartNotifications();

    SessionOptions _options;
    std::vector<std::function<void()>> _stops;
    Platform::IRenderer* _view = nullptr;
    std::unique_ptr<SignInWiring> _signIn;
    Platform::LocalServiceHost _serviceHost;
    int _settler = 0;
    std::string _error;
};

}  // namespace App
