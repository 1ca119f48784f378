#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Tweens placed in a sequence
// are owned and driven by it (the manager stops updating them on their own); they must not have
// started yet, and the sequence must not have started either.
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace Platform::Tweening {

class Sequence final : public Tween {
    struct Key {};

public:
    explicit Sequence(Key);

    Sequence& Append(const TweenPtr& tween);
    // At the start time of the tween last added (by Append, Join or Insert).
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float at, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback cb);
    Sequence& PrependCallback(TweenCallback cb);
    Sequence& InsertCallback(float at, TweenCallback cb);

    size_t ItemCount() const { return _items.size(); }

private:
    friend class TweenManager;

    struct Item {
        double start = 0;
        TweenPtr tween;  // empty for a callback
        TweenCallback callback;
    };

    bool CanAdd(const TweenPtr& tween) const;
    void Place(double at, const TweenPtr& tween);
    void Recompute();
    void Render(int loop, double from, double to, bool callbacks, bool inclusiveFrom) override;
    void BeginLoop(int loop) override;
    void OnKilled() override;
    double ToTimeline(int loop, double pos) const;

    std::vector<Item> _items;
    double _lastStart = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace Platform::Tweening
