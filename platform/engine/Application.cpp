/*
 * Drives the frame loop over one shared AppState. Run and RunHeadless both repeat Step until a
 * quit is requested, or the headless frame count is reached, and then call SendQuit. Step reads
 * the clock once through AdvanceTime, and the later phases work from the Time state it wrote. The
 * quality settings live in the same AppState, so ResetForTests restores them along with the rest.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/async/CancellationToken.h"
#include "platform/async/TaskScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Paths.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"

namespace Platform {

namespace {
struct AppState {
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool focused = true;
    bool playing = false;
    bool quitRequested = false;
    bool quitSent = false;
    int vSyncCount = 1;
    std::vector<std::string> qualityNames{"Low", "Medium", "High"};
    int qualityLevel = 2;
    double headlessStep = 1.0 / 60.0;
    // Clock reading of the previous frame; negative means no frame has run yet.
    double lastClock = -1.0;
    std::string version = "1.0.0";
    std::unique_ptr<FrameBackend> backend;
};
AppState& A() {
    static AppState a;
    return a;
}

// Turns the clock's movement since the last frame into scaled and unscaled time. Virtual time is
// moved first, so a headless frame measures its own step.
void AdvanceTime() {
    auto& t = Time::MutableState();
    auto& a = A();
    if (Clock::IsVirtual()) Clock::AdvanceVirtual(a.headlessStep);
    double now = Clock::NowSeconds();
    if (a.lastClock < 0) {
        // The first virtual frame pretends the last one was a step ago and so gets a full delta;
        // the first real frame gets 0, having nothing to measure from.
        a.lastClock = now - (Clock::IsVirtual() ? a.headlessStep : 0.0);
        if (t.frameCount == 0 && t.startRealtime == 0) t.startRealtime = a.lastClock;
    }
    double raw = std::max(0.0, now - a.lastClock);
    a.lastClock = now;
    // The cap comes before timeScale, and lastClock has already moved on, so time beyond the cap
    // is dropped for good. With a cap of 0.1 and timeScale 2, a 0.5 s stall gives an unscaled
    // delta of 0.1 and a delta of 0.2.
    double unscaled = std::min(raw, static_cast<double>(t.maximumDeltaTime));
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(unscaled * t.timeScale);
    t.unscaledTime += unscaled;
    t.time += unscaled * t.timeScale;
    t.frameCount += 1;
}

void RunFixedSteps() {
    auto& t = Time::MutableState();
    // Never more fixed steps in one frame than the capped delta allows.
    int guard = 0;
    // The 1e-9 slack keeps rounding from delaying a step that falls exactly on the frame's time.
    // With steps of 0.02 and frames of 1/60 s, the first frame runs none and the second, at
    // 0.0333, runs one.
    while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9 && guard++ < 100) {
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        World::RunFixedUpdate();
        Async::TaskScheduler::Pump(Async::WaitPhase::FixedUpdate);
        t.inFixedStep = false;
        // Behaviours created during this step get their Start before the next step runs.
        World::RunStarts();
    }
    // After 100 steps the remaining backlog is given up; otherwise it would carry over and burden
    // the following frames too.
    if (guard >= 100) t.fixedTime = t.time;
}
}  // namespace

int Application::targetFrameRate() {
    return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps <= 0 ? -1 : fps;
}
bool Application::runInBackground() {
    return A().runInBackground;
}
void Application::SetRunInBackground(bool run) {
    A().runInBackground = run;
}
bool Application::isPlaying() {
    return A().playing;
}
bool Application::isFocused() {
    return A().focused;
}
std::string Application::version() {
    return A().version;
}
void Application::SetVersion(std::string version) {
    A().version = std::move(version);
}
std::string Application::persistentDataPath() {
    return Paths::DataDir().string();
}
void Application::Quit() {
    A().quitRequested = true;
}
bool Application::QuitRequested() {
    return A().quitRequested;
}

void Application::SendPause(bool paused) {
    World::Broadcast("OnApplicationPause", [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Application::SendFocus(bool focused) {
    A().focused = focused;
    World::Broadcast("OnApplicationFocus", [focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Application::SendQuit() {
    // The flag is set before the broadcast, so a SendQuit made from inside OnApplicationQuit
    // returns at once.
    if (A().quitSent) return;
    A().quitSent = true;
    World::Broadcast("OnApplicationQuit", [](Behaviour* b) { b->OnApplicationQuit(); });
}

void Application::SetHeadlessFrameStep(double seconds) {
    // Zero and negative steps are ignored, because RunHeadless divides by this value.
    if (seconds > 0) A().headlessStep = seconds;
}
double Application::headlessFrameStep() {
    return A().headlessStep;
}
void Application::SetBackend(std::unique_ptr<FrameBackend> backend) {
    A().backend = std::move(backend);
}
FrameBackend* Application::backend() {
    return A().backend.get();
}

// The order matters: time advances before any hook reads it, and tweens move before LateUpdate so
// that it sees this frame's positions. Destroys wait until after the render and the end-of-frame
// tasks.
void Application::Step() {
    auto& a = A();
    a.playing = true;
    if (a.backend) a.backend->BeginFrame();
    Input::BeginFrame();
    AdvanceTime();
    MainThread::Drain();
    SceneManager::ProcessOperations();
    World::RunStarts();
    RunFixedSteps();
    World::RunStarts();
    World::RunUpdate();
    Async::TaskScheduler::Pump(Async::WaitPhase::Update);
    Tweening::TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    World::RunLateUpdate();
    if (a.backend) a.backend->Render();
    Async::TaskScheduler::Pump(Async::WaitPhase::EndOfFrame);
    World::ProcessDestroys();
    Async::TaskScheduler::FlushDeferred();
    if (a.backend) {
        a.backend->EndFrame();
        // A closed window becomes an ordinary quit request, which the run loops check before their
        // next frame.
        if (a.backend->CloseRequested()) a.quitRequested = true;
    }
}

int Application::RunHeadless(double seconds) {
    int frames = 0;
    double step = A().headlessStep;
    // Rounds to the nearest whole frame: at 1/60 s, 1 second gives 60 frames and 0.02 seconds
    // gives 1. The count is fixed here, so changing the step during the run alters the frames'
    // length, not their number.
    long long total = seconds > 0 ? static_cast<long long>(seconds / step + 0.5) : 0;
    for (long long i = 0; i < total && !A().quitRequested; ++i) {
        Step();
        ++frames;
    }
    SendQuit();
    return frames;
}

// A quit request stays set until ResetForTests, so calling this again after a quit runs no frames.
int Application::Run() {
    int frames = 0;
    while (!A().quitRequested) {
        auto start = std::chrono::steady_clock::now();
        Step();
        ++frames;
        // An unset target is paced at 60. At 30 the budget is 33.3 ms, so a frame that took 12 ms
        // sleeps about 21.3; a frame over budget doesn't shorten the next one.
        int fps = A().targetFrameRate > 0 ? A().targetFrameRate : 60;
        auto budget = std::chrono::duration<double>(1.0 / fps);
        auto spent = std::chrono::steady_clock::now() - start;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    SendQuit();
    return frames;
}

void Application::ResetForTests() {
    Async::TaskScheduler::CancelAll();
    Tweening::TweenManager::Instance().KillAll();
    World::Clear();
    SceneManager::ResetForTests();
    Template::ClearCache();
    MainThread::Clear();
    Input::ResetForTests();
    Async::CancellationToken::SetCurrent({});
    // Held in a local so that the backend is destroyed on return, once the state and Time have
    // been reset.
    auto backend = std::move(A().backend);
    A() = AppState{};
    Time::Reset();
}

int QualitySettings::vSyncCount() {
    return A().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    A().vSyncCount = std::clamp(count, 0, 4);
}

const std::vector<std::string>& QualitySettings::names() {
    return A().qualityNames;
}
void QualitySettings::SetNames(std::vector<std::string> names) {
    A().qualityNames = std::move(names);
    // Sets the old level again to clamp it to the new list: level 2 becomes 1 when only two names
    // remain.
    SetQualityLevel(A().qualityLevel);
}
int QualitySettings::GetQualityLevel() {
    return A().qualityLevel;
}
void QualitySettings::SetQualityLevel(int index, bool) {
    const int count = static_cast<int>(A().qualityNames.size());
    // An empty list is handled apart because std::clamp needs its upper bound to be no lower than
    // its lower one.
    A().qualityLevel = count == 0 ? 0 : std::clamp(index, 0, count - 1);
}

}  // namespace Platform
