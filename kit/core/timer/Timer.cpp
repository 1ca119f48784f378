#include "kit/core/timer/Timer.h"

#include <cmath>

#include "platform/engine/Clock.h"

namespace Game::Core {

Timer::Timer() : Timer(TimeSource{}) {}

Timer::Timer(TimeSource clock) : _clock(std::move(clock)) {
    _lastTime = GetTime();
}

double Timer::GetTime() const {
    return _clock ? _clock() : Platform::Clock::NowSeconds();
}

void Timer::Update() {
    const double now = GetTime();
    // A clock that steps back (a reset virtual clock) counts as no time passing, rather than as a
    // negative step that would hold the half-second tick back for as long again.
    const double raw = now > _lastTime ? now - _lastTime : 0.0;
    const double delta = raw * _scaleTime;
    _unscaledTime += raw;
    _time += delta;
    _interval += delta;
    _deltaTime = delta;
    const double oldSecond = std::floor(_lastTime);
    const double newSecond = std::floor(now);
    _lastTime = now;

    _tickListener.Invoke();
    if (_interval >= 0.2) {
        _interval = 0;
        _halfSecondTickListener.Invoke();
    }
    if (newSecond > oldSecond) _oneSecondTickListener.Invoke();
}

void Timer::LateUpdate() {
    _postTickListener.Invoke();
}

void Timer::FixedUpdate() {
    _fixedTickListener.Invoke();
}

void Timer::ClearAllTimerListeners() {
    _tickListener.RemoveAll();
    _postTickListener.RemoveAll();
    _fixedTickListener.RemoveAll();
    _halfSecondTickListener.RemoveAll();
    _oneSecondTickListener.RemoveAll();
}

}  // namespace Game::Core
