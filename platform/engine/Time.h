#pragma once
// Frame time as the game reads it. The frame loop writes it once per frame (and per fixed step);
// game code only reads it, except timeScale and fixedDeltaTime.
#include <cstdint>

namespace Platform {

class Time {
public:
    // Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    // Scaled seconds since start-up, as of the start of this frame.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    // Seconds of the engine clock since start-up (real in a window, virtual headless).
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // True while the frame loop runs the fixed steps.
    static bool inFixedTimeStep();

    // Frame-loop side.
    struct State {
        float deltaTime = 0, unscaledDeltaTime = 0, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
        double time = 0, unscaledTime = 0, fixedTime = 0;
        double startRealtime = 0;
        int frameCount = 0;
        float timeScale = 1.0f;
        bool inFixedStep = false;
    };
    static State& MutableState();
    // Back to start-up values; realtime counts from the clock's reading now.
    static void Reset();
};

}  // namespace Platform
