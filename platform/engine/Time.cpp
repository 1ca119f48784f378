/*
 * Serves the clock values of the current frame from one shared State, which the frame loop fills
 * through MutableState. During a fixed step deltaTime and time switch to the fixed values, so the
 * same game code works in both kinds of step. Realtime bypasses the state and reads Clock against
 * the recorded start.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Clock.h"

namespace Platform {

namespace {
Time::State g_state;
}

Time::State& Time::MutableState() {
    return g_state;
}
float Time::deltaTime() {
    return g_state.inFixedStep ? g_state.fixedDeltaTime * 1.0f : g_state.deltaTime;
}
float Time::unscaledDeltaTime() {
    return g_state.unscaledDeltaTime;
}
float Time::time() {
    // The total is kept as a double because a float grows coarse: near 131072 seconds its steps
    // are about 0.016.
    return static_cast<float>(g_state.inFixedStep ? g_state.fixedTime : g_state.time);
}
double Time::timeAsDouble() {
    return g_state.inFixedStep ? g_state.fixedTime : g_state.time;
}
float Time::unscaledTime() {
    return static_cast<float>(g_state.unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(g_state.fixedTime);
}
double Time::realtimeSinceStartupAsDouble() {
    return Clock::NowSeconds() - g_state.startRealtime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
int Time::frameCount() {
    return g_state.frameCount;
}
float Time::timeScale() {
    return g_state.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so scaled time can stop but not be set to run backwards.
    g_state.timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime() {
    return g_state.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // A step of 0.0001 seconds or less is ignored and the old one stays.
    if (seconds > 0.0001f) g_state.fixedDeltaTime = seconds;
}
float Time::maximumDeltaTime() {
    return g_state.maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) g_state.maximumDeltaTime = seconds;
}
bool Time::inFixedTimeStep() {
    return g_state.inFixedStep;
}

void Time::Reset() {
    g_state = State{};
    // Set after the assignment above, which zeroes the start time.
    g_state.startRealtime = Clock::NowSeconds();
}

}  // namespace Platform
