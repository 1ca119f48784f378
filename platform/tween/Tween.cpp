/*
 * Moves a tween along a timeline that begins with its delay and goes on through its loops.
 * Advance, Goto, Complete and the rewind of a started tween turn their request into a time for
 * GotoTime, which starts the body once, calls Render and fires the callbacks. _loopIndex and
 * _loopPos hold the place last shown, and comparing the new place with them decides between
 * walking forward and going back. A callback may kill the tween, so _killed is read again before
 * going on.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Log.h"

namespace Platform::Tweening {

Tween& Tween::SetDelay(float seconds) {
    ++_rev;
    _delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    ++_rev;
    // Any negative count becomes -1, which the rest of the code tests as endless; 0 is raised to
    // 1.
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
    ++_rev;
    _ease = ease;
    _overshoot = overshoot;
    _period = period;
    if (_extras) _extras->customEase = nullptr;
    _hasCustomEase = false;
    return *this;
}

Tween& Tween::SetEase(EaseFunction custom) {
    ++_rev;
    _hasCustomEase = static_cast<bool>(custom);
    // Clearing a curve that was never set needs no Extras, so none is allocated for it.
    if (_hasCustomEase || _extras) MakeExtras().customEase = std::move(custom);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    ++_rev;
    _unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    _autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(int id) {
    _intId = id;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    MakeExtras().stringId = std::move(id);
    return *this;
}

const std::optional<std::string>& Tween::StringId() const {
    static const std::optional<std::string> none;
    return _extras ? _extras->stringId : none;
}

Tween::Extras& Tween::MakeExtras() {
    if (!_extras) _extras = std::make_unique<Extras>();
    return *_extras;
}

// The two SetTarget forms replace each other: each drops the other's liveness check, so only the
// latest target is asked.
Tween& Tween::SetTarget(int instanceId, std::function<bool()> isAlive) {
    _targetId = instanceId;
    _hasTargetCheck = static_cast<bool>(isAlive);
    _hasTargetObject = false;
    if (_hasTargetCheck || _extras) {
        Extras& e = MakeExtras();
        e.targetAlive = std::move(isAlive);
        e.targetObject.reset();
    }
    return *this;
}

Tween& Tween::SetTarget(int instanceId, std::weak_ptr<void> object) {
    _targetId = instanceId;
    Extras& e = MakeExtras();
    e.targetAlive = nullptr;
    e.targetObject = std::move(object);
    _hasTargetCheck = false;
    _hasTargetObject = true;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    _relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    _speedBased = speedBased;
    return *this;
}

Tween& Tween::OnStart(TweenCallback cb) {
    MakeExtras().onStart = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback cb) {
    MakeExtras().onUpdate = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback cb) {
    MakeExtras().onStepComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback cb) {
    MakeExtras().onComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(TweenCallback cb) {
    MakeExtras().onKill = std::move(cb);
    return *this;
}

void Tween::Play() {
    ++_rev;
    if (!_killed) _playing = true;
}

void Tween::Pause() {
    ++_rev;
    _playing = false;
}

void Tween::TogglePause() {
    ++_rev;
    _playing = !_playing;
}

void Tween::Rewind(bool includeDelay) {
    ++_rev;
    if (_killed || _parent) return;
    _playing = false;
    // Seeking an unstarted tween to the end of its delay would run Startup, so only the time is
    // reset here.
    if (!_started) {
        if (includeDelay) _time = 0;
        return;
    }
    GotoTime(includeDelay ? 0.0 : static_cast<double>(_delay), false);
    // A zero-length body is complete even at its start, so GotoTime can leave the flag set.
    _complete = false;
}

void Tween::Restart(bool includeDelay) {
    if (_killed || _parent) return;
    Rewind(includeDelay);
    if (!_killed) _playing = true;
}

void Tween::Complete() {
    ++_rev;
    if (_killed || _parent || _complete) return;
    // FullTime is infinite for an endless tween, so a finite count is lent for the seek. In loop
    // index 2, with a delay of 0.5 and a duration of 1.5, the count is 3 and the target time 5.0.
    const int savedLoops = _loops;
    if (_loops < 0) _loops = std::max(1, _loopIndex + 1);  // endless: stop at the end of this loop
    GotoTime(FullTime(), true);
    _loops = savedLoops;
    if (!_killed && _complete && _autoKill) Kill();
}

void Tween::Kill(bool complete) {
    ++_rev;
    if (_killed) return;
    if (_parent) {
        Debug::LogWarning("[Tween] a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete && !_complete) {
        Complete();
        // Complete has already killed an auto-killed tween and fired onKill; going on would fire
        // it twice.
        if (_killed) return;
    }
    // Set before the hook and the callback, so a Kill called from inside them returns at once.
    _killed = true;
    OnKilled();
    Fire(&Extras::onKill);
}

void Tween::KillSilently() {
    ++_rev;
    if (_killed) return;
    _killed = true;
    OnKilled();
}

void Tween::Goto(float seconds, bool andPlay) {
    ++_rev;
    if (_killed || _parent) return;
    GotoTime(static_cast<double>(_delay) + std::max(0.0f, seconds), false);
    if (!_killed) _playing = andPlay;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(_duration);
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(_duration * _loops);
}

float Tween::Elapsed(bool includeLoops) const {
    if (!includeLoops) return static_cast<float>(_loopPos);
    return static_cast<float>(std::max(0.0, _time - _delay));
}

int Tween::CompletedLoops() const {
    return _complete ? EffectiveLoops() : _loopIndex;
}

std::optional<int> Tween::TargetId() const {
    return _targetId;
}

bool Tween::IsTargetAlive() const {
    if (_hasTargetCheck && _extras->targetAlive && !_extras->targetAlive()) return false;
    if (_hasTargetObject && _extras->targetObject.expired()) return false;
    return true;
}

int Tween::EffectiveLoops() const {
    if (_loops < 0) return _parent ? 1 : -1;
    return _loops;
}

double Tween::FullTime() const {
    const int loops = EffectiveLoops();
    // Tested before the endless case: a zero-length body takes no time whatever its loop count.
    if (_duration <= 0) return _delay;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return _delay + _duration * loops;
}

double Tween::CustomEased(double t) const {
    // Needs _extras and a set curve; EasedFraction checks both before calling.
    return _extras->customEase(static_cast<float>(t));
}

void Tween::Advance(double dt) {
    if (_killed || !_playing || _complete) return;
    if (!GotoTime(_time + dt, true)) return;
    // A sequence's child is left alive at its end, since the sequence may still play it again.
    if (_complete && _autoKill && !_killed && !_parent) Kill();
}

bool Tween::GotoTime(double time, bool callbacks) {
    ++_rev;
    if (_killed) return false;
    if (!IsTargetAlive()) {
        KillSilently();
        return false;
    }
    const double t = std::clamp(time, 0.0, FullTime());
    _time = t;

    if (t < _delay) {
        // Before the body: only a started tween (rewound, or inside a sequence going back) is reset.
        if (_started && (_loopIndex > 0 || _loopPos > 0 || _complete)) {
            Render(0, _loopPos, 0.0, false, false);
            _loopIndex = 0;
            _loopPos = 0;
        }
        // The next render of the body counts its start position as new.
        _freshLoop = true;
        _complete = false;
        return !_killed;
    }

    if (!_started) {
        _started = true;
        Startup();
        if (_killed) return false;
        if (callbacks) Fire(&Extras::onStart);
        if (_killed) return false;
    }

    const double body = t - _delay;
    const double d = _duration;
    const int loops = EffectiveLoops();

    if (d <= 0) {
        // A zero-length body is rendered once, whatever its loop count, until _complete is
        // cleared.
        if (!_complete) {
            Render(0, 0.0, 0.0, callbacks, _freshLoop);
            _freshLoop = false;
            if (_killed) return false;
            if (callbacks) Fire(&Extras::onUpdate);
            if (_killed) return false;
            _complete = true;
            if (callbacks) Fire(&Extras::onStepComplete);
            if (_killed) return false;
            if (callbacks) Fire(&Extras::onComplete);
        }
        return !_killed;
    }

    const double total = loops < 0 ? std::numeric_limits<double>::infinity() : d * loops;
    const bool reachesEnd = body >= total;
    int k;
    double s;
    if (reachesEnd) {
        // The very end belongs to the last loop, not to the start of one more: with d = 2 and 3
        // loops, body 6 gives k = 2, s = 2, while body 5 gives k = 2, s = 1.
        k = loops - 1;
        s = d;
    } else {
        k = static_cast<int>(std::floor(body / d));
        s = body - k * d;
    }

    const bool forward = k > _loopIndex || (k == _loopIndex && s >= _loopPos);
    if (forward) {
        // A long step finishes every loop it crosses. With d = 1, going from loop 0 at 0.8 to body
        // 2.3 renders 0.8 to 1, then loop 1 from 0 to 1, and leaves loop 2 from 0 to 0.3 for the
        // call below.
        while (_loopIndex < k) {
            Render(_loopIndex, _loopPos, d, callbacks, _freshLoop);
            if (_killed) return false;
            if (callbacks) Fire(&Extras::onStepComplete);
            if (_killed) return false;
            ++_loopIndex;
            _loopPos = 0;
            _freshLoop = true;
            BeginLoop(_loopIndex);
            if (_killed) return false;
        }
        Render(k, _loopPos, s, callbacks, _freshLoop);
        _freshLoop = false;
    } else {
        // Going back renders only the loop landed in, from its end when coming from a later loop.
        // Loops in between are skipped and BeginLoop is not called.
        Render(k, k < _loopIndex ? d : _loopPos, s, callbacks, false);
        _loopIndex = k;
        _freshLoop = s <= 0;
    }
    _loopPos = s;
    if (_killed) return false;
    if (callbacks) Fire(&Extras::onUpdate);
    if (_killed) return false;

    if (reachesEnd && loops >= 0) {
        if (!_complete) {
            _complete = true;
            // The walk above stops before the last loop, so that loop's step callback is fired
            // here, ahead of onComplete.
            if (callbacks) Fire(&Extras::onStepComplete);
            if (_killed) return false;
            if (callbacks) Fire(&Extras::onComplete);
        }
    } else {
        // Moving back off the end lets the tween complete again later.
        _complete = false;
    }
    return !_killed;
}

}  // namespace Platform::Tweening
