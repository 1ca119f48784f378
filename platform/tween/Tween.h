#pragma once
// The common part of every tween and sequence: timing, loops, ease, ids, target, callbacks and
// the play controls. Value tweens (Tweener<T>), typing text (TextTweener) and Sequence derive from it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/tween/Ease.h"

namespace Platform::Tweening {

class Sequence;
class TweenManager;

enum class LoopType : int { Restart = 0, Yoyo = 1, Incremental = 2 };

using TweenCallback = std::function<void()>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- settings (before the tween starts, unless said otherwise) ---
    Tween& SetDelay(float seconds);
    // loops: a count (1 = play once) or -1 for ever. Inside a sequence, -1 counts as one loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot, float period = 0.0f);
    Tween& SetEase(EaseFunction custom);
    Tween& SetUpdate(bool unscaledTime);  // true: driven by unscaled (real) time
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // Target identity (an object's instance number) and how to tell it is still alive. A tween
    // whose target is gone stops without touching it and without calling any of its callbacks.
    Tween& SetTarget(int instanceId, std::function<bool()> isAlive = {});
    Tween& SetTarget(int instanceId, std::weak_ptr<void> object);
    // Value tweens only (the others ignore them): end is relative to the start; duration is a speed.
    virtual Tween& SetRelative(bool relative = true);
    virtual Tween& SetSpeedBased(bool speedBased = true);

    Tween& OnStart(TweenCallback cb);
    Tween& OnUpdate(TweenCallback cb);
    Tween& OnStepComplete(TweenCallback cb);
    Tween& OnComplete(TweenCallback cb);
    Tween& OnKill(TweenCallback cb);

    // --- controls ---
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start, paused; callbacks are not called. includeDelay: the delay runs again.
    void Rewind(bool includeDelay = true);
    void Restart(bool includeDelay = true);
    // To the end at once (an endless tween: the end of its current loop), with its callbacks; an
    // auto-killed tween is then killed.
    void Complete();
    void Kill(bool complete = false);
    // Jump to a time of the body (after the delay), counting loops; paused or playing as before.
    void Goto(float seconds, bool andPlay = false);

    // --- state ---
    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool HasStarted() const { return _started; }
    bool IsInSequence() const { return _parent != nullptr; }
    float Delay() const { return _delay; }
    float Duration(bool includeLoops = true) const;  // of the body; -1 loops: infinity
    float Elapsed(bool includeLoops = true) const;   // of the body
    int CompletedLoops() const;
    int Loops() const { return _loops; }
    bool UsesUnscaledTime() const { return _unscaled; }
    const std::optional<int>& IntId() const { return _intId; }
    const std::optional<std::string>& StringId() const;
    std::optional<int> TargetId() const;
    bool IsTargetAlive() const;

protected:
    Tween() = default;
    friend class Sequence;
    friend class TweenManager;

    // Called when the body first starts (after the delay): read start values.
    virtual void Startup() {}
    // Show the state at in-loop position `to` of loop `loop`; `from` is where the loop stood before
    // (sequences fire the callbacks in between when `callbacks`). inclusiveFrom: `from` itself is new.
    virtual void Render(int loop, double from, double to, bool callbacks, bool inclusiveFrom) = 0;
    // A new Restart/Incremental loop begins (sequences put their children back).
    virtual void BeginLoop(int /*loop*/) {}
    virtual void OnKilled() {}

    // Moves to `time` (delay included), firing callbacks when asked. Returns false when the tween
    // had to stop (its target died) so callers can drop it.
    bool GotoTime(double time, bool callbacks);
    void Advance(double dt);
    double FullTime() const;  // delay + body over all loops (infinity for -1)
    double EasedFraction(double t) const {
        if (_hasCustomEase && _extras->customEase) return CustomEased(t);
        if (_ease == Ease::Linear || (_ease == Ease::Unset && _defaultEase == Ease::Linear))
            return t;  // exact
        return Evaluate(_ease, static_cast<float>(t), _overshoot, _period, _defaultEase);
    }
    double CustomEased(double t) const;  // out of line: keeps std::function's call out of the frame
    void KillSilently();
    void SetDuration(double d) {
        _duration = d;
        ++_rev;
    }

    // A frame's step of a value tween that stays inside its current loop: no start, no loop
    // turning, no end, nothing but the update callback to call. Most frames of most tweens are
    // nothing else, so this is written out here for the manager's pass to take in whole, and
    // shows the value through _renderEased instead of a virtual call. Returns false, having
    // touched nothing, when the frame needs the general walk of GotoTime (Advance).
    inline bool StepInLoop(double dt);
    // Value tweens: show the value at eased fraction `eased` of loop `loop`.
    using EasedRenderer = void (*)(Tween&, int loop, double eased);
    // The eased fraction at in-loop position `to` of loop `loop` (a yoyo's odd loops run back).
    double EasedAt(int loop, double to) const {
        double t = _duration > 0 ? std::clamp(to / _duration, 0.0, 1.0) : 1.0;
        if (_loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
        return EasedFraction(t);
    }
    int EffectiveLoops() const;  // -1 inside a sequence counts as 1

    // What a frame reads for every tween, kept together and small so that thousands of tweens
    // stream through the cache; what most tweens never set (callbacks, a custom curve, a target's
    // liveness check, a string id) lives apart, made on first use.
    double _duration = 0;
    double _time = 0;  // delay included
    double _loopPos = 0;
    Sequence* _parent = nullptr;
    float _delay = 0;
    int _loops = 1;
    int _loopIndex = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::Unset;
    Ease _defaultEase = Ease::OutQuad;
    float _overshoot = kDefaultOvershoot;
    float _period = 0;
    bool _freshLoop = true;
    bool _started = false;
    bool _playing = true;
    bool _complete = false;
    bool _killed = false;
    bool _unscaled = false;
    bool _autoKill = true;
    bool _relative = false;
    bool _speedBased = false;
    bool _hasTargetObject = false;
    bool _hasTargetCheck = false;
    bool _hasCustomEase = false;
    uint32_t _rev = 0;  // changes whenever a setting or the position does
    // Value tweens: Render is this at EasedAt; null for the others.
    EasedRenderer _renderEased = nullptr;
    std::optional<int> _intId;
    std::optional<int> _targetId;

    struct Extras {
        TweenCallback onUpdate, onStepComplete, onComplete, onStart, onKill;
        EaseFunction customEase;
        std::function<bool()> targetAlive;
        std::optional<std::string> stringId;
        std::weak_ptr<void> targetObject;
    };
    std::unique_ptr<Extras> _extras;
    Extras& MakeExtras();
    // The callback when one is set, else null; read right before each call (a callback may set
    // another one).
    TweenCallback* Callback(TweenCallback Extras::*which) {
        return _extras && (_extras.get()->*which) ? &(_extras.get()->*which) : nullptr;
    }
    void Fire(TweenCallback Extras::*which) {
        if (TweenCallback* cb = Callback(which)) (*cb)();
    }
};

namespace TweenDetail {
// Relative to the time it scales, far wider than the few units in the last place by which
// body - k * d and the rounded quotient body / d can disagree about which loop a time is in.
inline constexpr double kLoopEdgeMargin = 1e-9;
}  // namespace TweenDetail

inline bool Tween::StepInLoop(double dt) {
    if (!_renderEased || _killed || !_playing || _complete || !_started || _parent || _hasCustomEase)
        return false;
    const double d = _duration;
    if (!(d > 0)) return false;
    // Inside a sequence (-1 counting as one loop) this is never reached: _parent is set.
    const double total = _loops < 0 ? std::numeric_limits<double>::infinity() : d * _loops;
    const double t = std::clamp(_time + dt, 0.0, _delay + total);
    if (t < _delay) return false;
    const double body = t - _delay;
    if (body >= total) return false;
    // Almost always the tween is still in the loop it was in, which a subtraction shows without
    // the division: when the rest lies clear of both loop ends by far more than any rounding,
    // body / d truncates to that loop too. Near an end, the division decides, as it always did.
    // (body / d is not negative here, where truncating is flooring, and cheaper without SSE4.1.)
    int k = _loopIndex;
    double s = body - k * d;
    const double margin = body * TweenDetail::kLoopEdgeMargin;
    if (!(s > margin && s < d - margin)) {
        k = static_cast<int>(body / d);
        s = body - k * d;
    }
    if (k != _loopIndex || s < _loopPos) return false;
    // From here on GotoTime's own order: the target first, then the value, then the update callback.
    ++_rev;
    if ((_hasTargetCheck || _hasTargetObject) && !IsTargetAlive()) {
        KillSilently();
        return true;
    }
    _time = t;
    _renderEased(*this, k, EasedAt(k, s));
    _freshLoop = false;
    _loopPos = s;
    if (_killed) return true;
    Fire(&Extras::onUpdate);
    if (_killed) return true;
    _complete = false;
    return true;
}

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace Platform::Tweening
