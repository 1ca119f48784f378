#pragma once
// The frame loop and the application-wide settings.
//
// One frame: the backend's event poll, the input state, advance time (the virtual clock by a fixed step when
// headless), MainThread::Drain, scene loads in progress, Start of new behaviours, fixed steps
// (Time::fixedDeltaTime each, as many as the frame's time covers), Update, tasks and routines, LateUpdate,
// the renderer, waits for the end of the frame, then deferred destroys. An exception from any hook is logged
// and the frame goes on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// A window, renderer and input backend plug in here (headless runs have none).
class FrameBackend {
public:
    virtual ~FrameBackend() = default;
    virtual void BeginFrame() {}  // poll input and window events
    virtual void Render() {}      // after LateUpdate
    virtual void EndFrame() {}    // present
    virtual bool CloseRequested() { return false; }
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // -1: as fast as the platform likes
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    static bool isPlaying();
    static bool isFocused();
    static std::string version();
    static void SetVersion(std::string version);
    static std::string persistentDataPath();

    // Ask the loop to stop after this frame (OnApplicationQuit is sent when it does).
    static void Quit();
    static bool QuitRequested();

    // Notifications to every active behaviour.
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    // OnApplicationQuit to every active behaviour, once.
    static void SendQuit();

    // Headless runs: the virtual clock moves by this much per frame (default 1/60 s).
    static void SetHeadlessFrameStep(double seconds);
    static double headlessFrameStep();
    static void SetBackend(std::unique_ptr<FrameBackend> backend);
    static FrameBackend* backend();

    // Runs one frame.
    static void Step();
    // Runs frames until seconds of virtual time have passed or Quit is asked; then SendQuit.
    // Returns the number of frames run.
    static int RunHeadless(double seconds);
    // Runs frames on the real clock, paced to targetFrameRate, until Quit or the backend closes.
    static int Run();

    // Destroys every object, scene, wait and setting (tests).
    static void ResetForTests();
};

class QualitySettings {
public:
    static int vSyncCount();
    static void SetVSyncCount(int count);

    // The graphics quality levels by index ("Low", "Medium", "High" unless set) and the current one.
    static const std::vector<std::string>& names();
    static void SetNames(std::vector<std::string> names);  // the current level is clamped into range
    static int GetQualityLevel();
    // Out-of-range levels are clamped. Expensive changes (anti-aliasing) would wait for a restart
    // when applyExpensiveChanges is false; the headless renderer has none.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
};

}  // namespace Platform
