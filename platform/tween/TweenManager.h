#pragma once
// Owns the running tweens and drives them once per frame. Creation, kill, complete and rewind are
// safe from inside any tween callback: new tweens start moving on the next update, killed ones are
// dropped after the current one. Steady-state updates allocate nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tween/Sequence.h"
#include "platform/tween/TextTweener.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSlab.h"
#include "platform/tween/Tweener.h"

namespace Platform::Tweening {

class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // The game's one manager; the frame loop calls Instance().Update each frame.
    static TweenManager& Instance();

    void Update(float scaledDt, float unscaledDt);

    // --- creation (each tween starts playing at once unless paused) ---
    template <Tweenable T>
    TweenerPtr<T> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter, const T& end,
                     float duration) {
        typename Tweener<T>::Params p;
        p.end = end;
        return Make<T>(std::move(getter), std::move(setter), p, duration);
    }

    // A swing away from the start value by `punch` and back, ending where it started.
    template <Tweenable T>
    TweenerPtr<T> Punch(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter,
                        const T& punch, float duration, int vibrato = 10, float elasticity = 1.0f) {
        typename Tweener<T>::Params p;
        p.kind = Tweener<T>::Kind::Punch;
        p.end = punch;
        p.vibrato = vibrato;
        p.elasticity = elasticity;
        return Make<T>(std::move(getter), std::move(setter), p, duration);
    }

    // Random offsets up to `strength` per component, ending where it started.
    template <Tweenable T>
    TweenerPtr<T> Shake(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter,
                        float duration, const T& strength, int vibrato = 10, float randomness = 90.0f,
                        bool fadeOut = true) {
        typename Tweener<T>::Params p;
        p.kind = Tweener<T>::Kind::Shake;
        p.end = strength;
        p.vibrato = vibrato;
        p.randomness = randomness;
        p.fadeOut = fadeOut;
        return Make<T>(std::move(getter), std::move(setter), p, duration);
    }

    // To `end` along `jumps` arcs of height `power` on the second component (y); the rest linear.
    template <Tweenable T>
    requires(TweenValue<T>::Dim >= 2) TweenerPtr<T> Jump(typename Tweener<T>::Getter getter,
                                                         typename Tweener<T>::Setter setter, const T& end,
                                                         float power, int jumps, float duration) {
        typename Tweener<T>::Params p;
        p.kind = Tweener<T>::Kind::Jump;
        p.end = end;
        p.jumpPower = power;
        p.jumps = jumps;
        return Make<T>(std::move(getter), std::move(setter), p, duration);
    }

    // Types `text` out from empty over `duration` (linear unless eased otherwise).
    TextTweenerPtr Text(TextTweener::Setter setter, std::string text, float duration);

    SequencePtr CreateSequence();

    // Calls `action` after `seconds`; by default in real time, unaffected by the game's time scale.
    TweenPtr DelayedCall(float seconds, TweenCallback action, bool ignoreTimeScale = true);

    // --- by id / by target (top-level tweens and sequences; tweens inside a sequence go with it) ---
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int CompleteById(int id);
    int CompleteById(std::string_view id);
    int RewindById(int id, bool includeDelay = true);
    int RewindById(std::string_view id, bool includeDelay = true);
    int PlayById(std::string_view id);
    int PauseById(std::string_view id);
    bool IsTweening(int id, bool alsoPaused = false) const;
    bool IsTweening(std::string_view id, bool alsoPaused = false) const;
    int KillTarget(int targetId, bool complete = false);
    int CompleteTarget(int targetId);
    bool IsTweeningTarget(int targetId, bool alsoPaused = false) const;
    int KillAll(bool complete = false);

    size_t ActiveCount() const;  // live top-level tweens and sequences
    void Reserve(size_t tweens);

    void SetRandomSeed(uint32_t seed) { _random.seed(seed); }
    // The curve of tweens that set none (sequences are linear unless eased).
    void SetDefaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
    Ease DefaultEase() const { return _defaultEase; }

private:
    template <Tweenable T>
    TweenerPtr<T> Make(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter,
                       const typename Tweener<T>::Params& p, float duration) {
        auto t = std::allocate_shared<Tweener<T>>(_slab, typename Tweener<T>::Key{}, std::move(getter),
                                                  std::move(setter), p, duration, _defaultEase, &_random);
        Add(t);
        return t;
    }
    void Add(TweenPtr tween);
    void Compact();
    template <class Match, class Action>
    int ForEachMatch(Match match, Action action);

    TweenSlabAllocator<char> _slab{new TweenSlab};  // where the tweens live
    std::vector<TweenPtr> _tweens;
    std::mt19937 _random{12345u};
    Ease _defaultEase = Ease::OutQuad;
    bool _updating = false;
    bool _dirty = false;
};

}  // namespace Platform::Tweening
