#pragma once
// A number that moves whenever something a cached view of the hierarchy relies on may have
// changed: a transform's pose, parent or sibling order, a rectangle's anchors, pivot or size, an
// object switched on or off, a component added, enabled, disabled or destroyed. A cache that saw
// the number at its last look and sees the same number now knows none of those changed. Setters
// bump it without checking whether the value really changed: a spurious bump costs one compare,
// a missed one would leave a cache wrong.
//
// The last few steps also say what moved, when one transform's own values did (its pose, or a
// rectangle's anchors, pivot or size): a cache can then look at that transform's subtree alone.
#include <cstdint>

namespace Platform {

class Transform;

class ChangeCounter {
public:
    static std::uint64_t value() { return _value; }
    static void Bump() { Record(nullptr); }
    // A change to t's own values, nothing else.
    static void Bump(const Transform* t) { Record(t); }

    // Calls fn(transform) for every step from `since` to now and returns true, or returns false
    // (having called fn for some steps, perhaps) when a step did not say what moved or the steps
    // reach back further than the log remembers.
    template <class Fn>
    static bool ForEachSince(std::uint64_t since, Fn&& fn) {
        if (since > _value || _value - since > kLog) return false;
        for (std::uint64_t v = since + 1; v <= _value; ++v) {
            const Transform* t = _log[v % kLog];
            if (!t) return false;
            fn(t);
        }
        return true;
    }

private:
    static constexpr std::uint64_t kLog = 64;
    static void Record(const Transform* t) {
        ++_value;
        _log[_value % kLog] = t;
    }
    static inline std::uint64_t _value = 1;
    static inline const Transform* _log[kLog] = {};
};

}  // namespace Platform
