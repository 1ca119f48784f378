#pragma once
// The common part of every tween and sequence: timing, loops, ease, ids, target, callbacks and
// the play controls. Value tweens (Tweener<T>), typing text (TextTweener) and Sequence derive from it.
#include <cstdint>
#include <functional>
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
    double EasedFraction(double t) const;
    void KillSilently();
    void SetDuration(double d) {
        _duration = d;
        ++_rev;
    }

    // A frame's step of a value tween that stays inside its current loop: worked out without
    // touching anything, then shown; most frames of most tweens are nothing else, and this way
    // skip the general walk of GotoTime. Only valid while the tween is unchanged (same _rev).
    struct Step {
        int loop;
        double time, pos, eased;
    };
    bool PlanStep(double dt, Step& step) const;
    // Does what GotoTime(step.time, true) does for that step.
    void ApplyStep(const Step& step);
    // Value tweens: show the value at eased fraction `eased` of loop `loop`.
    virtual void RenderEased(int /*loop*/, double /*eased*/) {}
    // The eased fraction at in-loop position `to` of loop `loop` (a yoyo's odd loops run back).
    double EasedAt(int loop, double to) const;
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
    bool _plannable = false;  // value tweens: Render is RenderEased at EasedAt
    uint32_t _rev = 0;        // changes whenever a setting or the position does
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

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace Platform::Tweening
