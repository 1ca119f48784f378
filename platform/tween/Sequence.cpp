/*
 * Plays tweens and callbacks on one shared timeline. The building calls place items at start times
 * and keep the total duration; once the sequence has started they leave it unchanged. From then on
 * Render maps a step of loop time to timeline positions, moves the child tweens there and fires
 * the callbacks that were passed, while BeginLoop rewinds the children and OnKilled ends them with
 * the sequence.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Platform::Tweening {

Sequence::Sequence(Key) {
    _ease = Ease::Linear;
    _defaultEase = Ease::Linear;
}

bool Sequence::CanAdd(const TweenPtr& tween) const {
    if (_started || _killed) {
        Debug::LogError("[Tween] a sequence can only be built before it starts");
        return false;
    }
    if (!tween) return false;
    // A tween can have only one parent, and it must not have moved yet, since from now on its time
    // comes from the sequence.
    if (tween.get() == this || tween->_parent || tween->_killed || tween->_started) {
        Debug::LogError("[Tween] this tween cannot join a sequence (already started, killed or placed)");
        return false;
    }
    return true;
}

void Sequence::Place(double at, const TweenPtr& tween) {
    tween->_parent = this;
    tween->_playing = true;  // a paused tween inside a sequence would never move
    _items.push_back(Item{std::max(0.0, at), tween, {}});
    // Join uses this start. Callbacks do not change it, so a Join after one still lines up with
    // the last tween.
    _lastStart = _items.back().start;
    Recompute();
}

void Sequence::Recompute() {
    double end = 0;
    for (const Item& item : _items) {
        const double span = item.tween ? item.tween->FullTime() : 0.0;
        end = std::max(end, item.start + span);
    }
    _duration = end;
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    // With full times of 2 and 3 seconds, Append then Join puts both at 0 and makes the duration
    // 3, so the next Append starts at 3.
    if (CanAdd(tween)) Place(_duration, tween);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (CanAdd(tween)) Place(_lastStart, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
    if (CanAdd(tween)) Place(at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_started) return *this;
    _duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (_started) return *this;
    const double shift = std::max(0.0f, seconds);
    for (Item& item : _items) item.start += shift;
    // Shifted along with the items, so a later Join still lines up with its tween.
    _lastStart += shift;
    _duration += shift;
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback cb) {
    return InsertCallback(static_cast<float>(_duration), std::move(cb));
}

Sequence& Sequence::PrependCallback(TweenCallback cb) {
    return InsertCallback(0.0f, std::move(cb));
}

Sequence& Sequence::InsertCallback(float at, TweenCallback cb) {
    if (_started) {
        Debug::LogError("[Tween] a sequence can only be built before it starts");
        return *this;
    }
    _items.push_back(Item{std::max(0.0, static_cast<double>(at)), nullptr, std::move(cb)});
    _duration = std::max(_duration, _items.back().start);
    return *this;
}

double Sequence::ToTimeline(int loop, double pos) const {
    if (_duration <= 0) return 0;
    // On odd yoyo loops the fraction is mirrored before easing: position 0.5 of 2 seconds gives
    // 0.25, which becomes 0.75.
    double t = std::clamp(pos / _duration, 0.0, 1.0);
    if (_loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
    return EasedFraction(t) * _duration;
}

void Sequence::Render(int loop, double from, double to, bool callbacks, bool inclusiveFrom) {
    const double a = ToTimeline(loop, from);
    const double b = ToTimeline(loop, to);
    // At a yoyo turn the callbacks at the turning point already fired on the way in.
    if (_loopType == LoopType::Yoyo && loop > 0) inclusiveFrom = false;
    // Children may add or kill tweens through their callbacks, never items of this sequence (it has
    // started), so indexing stays valid.
    if (b >= a) {
        // Items are visited in the order they were added, not by start time. _killed is tested
        // each round because a callback may kill this sequence.
        for (size_t i = 0; i < _items.size() && !_killed; ++i) {
            Item& item = _items[i];
            if (!item.tween) {
                // The start of a step is normally left out and its end included, so a callback at
                // 1.0 fires in the step 0.9 to 1.0 but not again in 1.0 to 1.1.
                const bool crossed =
                    (item.start > a || (inclusiveFrom && item.start == a)) && item.start <= b;
                if (callbacks && crossed && item.callback) item.callback();
                continue;
            }
            Tween& child = *item.tween;
            if (child._killed) continue;
            // A child whose turn has not come stays unstarted.
            if (b < item.start && !child._started) continue;
            child.GotoTime(std::max(0.0, b - item.start), callbacks);
        }
    } else {
        // Going backwards, later items are undone first.
        for (size_t n = _items.size(); n-- > 0 && !_killed;) {
            Item& item = _items[n];
            if (!item.tween) {
                // The mirror of the forward test: the lower end counts and the upper one does not.
                const bool crossed = item.start >= b && item.start < a;
                if (callbacks && crossed && item.callback) item.callback();
                continue;
            }
            Tween& child = *item.tween;
            if (child._killed || !child._started) continue;
            child.GotoTime(std::max(0.0, b - item.start), callbacks);
        }
    }
}

void Sequence::BeginLoop(int loop) {
    // A yoyo loop turns round where the last one ended, so nothing is rewound.
    if (_loopType == LoopType::Yoyo) return;
    // A restarted loop puts every child back to its start, latest first.
    (void)loop;
    for (size_t n = _items.size(); n-- > 0 && !_killed;) {
        Item& item = _items[n];
        if (item.tween && item.tween->_started && !item.tween->_killed) item.tween->GotoTime(0.0, false);
    }
}

void Sequence::OnKilled() {
    for (Item& item : _items)
        if (item.tween) item.tween->KillSilently();
}

}  // namespace Platform::Tweening
