#pragma once
// A tween of one value reached through a getter and a setter: a plain move to an end value, or a
// punch, a shake or a jump arc around or from the value it starts with.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenValue.h"

namespace Platform::Tweening {

template <Tweenable T>
class Tweener final : public Tween {
    struct Key {};  // only the manager creates tweeners

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    enum class Kind { Value, Punch, Shake, Jump };

    struct Params {
        Kind kind = Kind::Value;
        T end{};                // end value; punch: the punch vector; shake: the strength per component
        int vibrato = 10;       // punch: half-swings; shake: shakes over the whole duration
        float elasticity = 1;   // punch: 0 = no swing back past the start, 1 = full swing
        float randomness = 90;  // shake: 0 = strict back and forth, 180 = any direction
        bool fadeOut = true;    // shake: the strength fades to nothing by the end
        float jumpPower = 1;    // jump: height of each arc, added on the second component
        int jumps = 1;
    };

    Tweener(Key, Getter getter, Setter setter, Params params, float duration, Ease defaultEase,
            std::mt19937* random)
        : _setter(std::move(setter)), _p(std::move(params)), _getter(std::move(getter)), _random(random) {
        _duration = std::max(0.0f, duration);
        _defaultEase = defaultEase;
        _renderEased = [](Tween& self, int loop, double eased) {
            static_cast<Tweener&>(self).RenderEased(loop, eased);
        };
        _end = _p.end;
    }

    // Plays from `end` given at creation to the value the target has now; the target is set to
    // the start at once. relative: the start is the current value plus that `end`.
    Tweener& From(bool relative = false) {
        if (_p.kind != Kind::Value || _started) return *this;
        const T current = Read();
        _start = relative ? ValueMath<T>::Add(current, _p.end) : _p.end;
        _end = current;
        _fromSet = true;
        _relative = false;
        Write(_start);
        return *this;
    }

    // Plays from `from` to the end given at creation (set at once when setNow).
    Tweener& From(const T& from, bool setNow = true) {
        if (_p.kind != Kind::Value || _started) return *this;
        _start = from;
        _fromSet = true;
        if (setNow) Write(_start);
        return *this;
    }

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

private:
    friend class TweenManager;
    using M = ValueMath<T>;

    T Read() const { return _getter ? _getter() : T{}; }
    void Write(const T& v) const {
        if (_setter) _setter(v);
    }

    void Startup() override {
        if (!_fromSet) _start = Read();
        switch (_p.kind) {
            case Kind::Value:
            case Kind::Jump:
                if (_relative && !_fromSet) _end = M::Add(_start, _p.end);
                break;
            case Kind::Punch:
            case Kind::Shake:
                _end = _start;
                break;
        }
        if (_speedBased && _p.kind == Kind::Value) {
            const double speed = _duration;
            _duration = speed > 0 ? M::Distance(_start, _end) / speed : 0.0;
        }
        _delta = M::Sub(_end, _start);
        if (_p.kind == Kind::Shake) BuildShake();
    }

    void Render(int loop, double, double to, bool, bool) override { RenderEased(loop, EasedAt(loop, to)); }

    // Shows the value at eased fraction `e` of loop `loop`; final, so the frame's step calls it
    // directly through _renderEased.
    void RenderEased(int loop, double e) {
        const double inc = _loopType == LoopType::Incremental ? loop : 0;
        switch (_p.kind) {
            case Kind::Value:
                Write(M::Combine(_start, _end, e, _delta, inc));
                break;
            case Kind::Punch:
                Write(M::AddScaled(_start, _p.end, PunchShape(e)));
                break;
            case Kind::Shake:
                Write(M::Add(_start, ShakeOffset(e)));
                break;
            case Kind::Jump: {
                T v = M::Combine(_start, _end, e, _delta, inc);
                if constexpr (TweenValue<T>::Dim >= 2) {
                    const int n = std::max(1, _p.jumps);
                    const double u = std::clamp(e, 0.0, 1.0) * n;
                    double f = u - std::floor(u);
                    if (u >= n) f = 0;  // landed
                    TweenValue<T>::Set(v, 1, TweenValue<T>::Get(v, 1) + _p.jumpPower * 4.0 * f * (1.0 - f));
                }
                Write(v);
                break;
            }
        }
    }

    // A damped swing: `vibrato` half-waves, each smaller than the last; backswings scaled by elasticity.
    double PunchShape(double e) const {
        const int halves = std::max(1, _p.vibrato);
        e = std::clamp(e, 0.0, 1.0);
        const int k = std::min(halves - 1, static_cast<int>(e * halves));
        const double amp = static_cast<double>(halves - k) / halves;
        const double swing = (k % 2 == 1) ? std::clamp(static_cast<double>(_p.elasticity), 0.0, 1.0) : 1.0;
        return std::sin(std::numbers::pi * halves * e) * amp * swing;
    }

    double NextUnit() {  // in [-1, 1]
        if (!_random) return 0;
        return static_cast<double>((*_random)()) / static_cast<double>(std::mt19937::max()) * 2.0 - 1.0;
    }

    void BuildShake() {
        const int segments = std::max(2, _p.vibrato + 1);
        const double r = std::clamp(static_cast<double>(_p.randomness), 0.0, 180.0) / 180.0;
        _shake.assign(static_cast<size_t>(segments) + 1, T{});
        T zero{};
        for (int c = 0; c < TweenValue<T>::Dim; ++c) TweenValue<T>::Set(zero, c, 0.0);
        _shake.front() = zero;
        _shake.back() = zero;
        for (int i = 1; i < segments; ++i) {
            const double sign = (i % 2 == 1) ? 1.0 : -1.0;
            const double fade = _p.fadeOut ? 1.0 - static_cast<double>(i - 1) / (segments - 1) : 1.0;
            T point = zero;
            for (int c = 0; c < TweenValue<T>::Dim; ++c) {
                const double strength = TweenValue<T>::Get(_p.end, c);
                TweenValue<T>::Set(point, c, strength * fade * (sign * (1.0 - r) + r * NextUnit()));
            }
            _shake[static_cast<size_t>(i)] = point;
        }
    }

    T ShakeOffset(double e) const {
        const int segments = static_cast<int>(_shake.size()) - 1;
        if (segments < 1) return T{};
        const double pos = std::clamp(e, 0.0, 1.0) * segments;
        const int i = std::min(segments - 1, static_cast<int>(pos));
        return M::Lerp(_shake[static_cast<size_t>(i)], _shake[static_cast<size_t>(i) + 1], pos - i);
    }

    // What every frame reads first, right after the common state.
    Setter _setter;
    T _start{};
    T _end{};
    T _delta{};
    Params _p;
    Getter _getter;
    std::mt19937* _random;
    bool _fromSet = false;
    std::vector<T> _shake;
};

template <Tweenable T>
using TweenerPtr = std::shared_ptr<Tweener<T>>;

}  // namespace Platform::Tweening
