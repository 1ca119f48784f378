#pragma once
// The game's own clock. The start-up object forwards the engine's per-frame, late-frame and fixed-step
// calls here, and the game subscribes to the five ticks made from them.
//
// Readings and sums are kept in double precision: the tick rules are what the game relies on, and a
// double keeps millisecond resolution for any realistic uptime.
#include <functional>

#include "kit/core/timer/OneListener.h"

namespace Game::Core {

class Timer {
public:
    using TimeSource = std::function<double()>;

    // Reads Platform::Clock (seconds).
    Timer();
    // Reads the given source instead (tests, tools).
    explicit Timer(TimeSource clock);

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Every frame.
    Event<> TICK() { return Event<>(_tickListener); }
    // After every frame.
    Event<> POST_TICK() { return Event<>(_postTickListener); }
    // Every fixed physics step.
    Event<> FIXED_TICK() { return Event<>(_fixedTickListener); }
    // Whenever 0.2 s of scaled time has gathered (the excess is dropped), at most once per frame.
    Event<> HALF_SECOND_TICK() { return Event<>(_halfSecondTickListener); }
    // Whenever the raw clock crosses a whole second, at most once per frame, whatever the time scale.
    Event<> ONE_SECOND_TICK() { return Event<>(_oneSecondTickListener); }

    // The engine's three calls.
    void Update();
    void LateUpdate();
    void FixedUpdate();

    double Time() const { return _time; }
    double DeltaTime() const { return _deltaTime; }
    double UnscaladeTime() const { return _unscaledTime; }
    double TimeScale() const { return _scaleTime; }
    void SetTimeScale(double value) { _scaleTime = value > 0 ? value : 0; }

    // The current clock reading, seconds.
    double GetTime() const;

    void ClearAllTimerListeners();

private:
    TimeSource _clock;
    OneListener<> _tickListener;
    OneListener<> _postTickListener;
    OneListener<> _fixedTickListener;
    OneListener<> _halfSecondTickListener;
    OneListener<> _oneSecondTickListener;
    double _unscaledTime = 0;
    double _lastTime = 0;
    double _deltaTime = 0;
    double _scaleTime = 1;
    double _time = 0;
    double _interval = 0;
};

}  // namespace Game::Core
