#pragma once
// A number that moves whenever something a cached view of the hierarchy relies on may have
// changed: a transform's pose, parent or sibling order, a rectangle's anchors, pivot or size, an
// object switched on or off, a component added, enabled, disabled or destroyed. A cache that saw
// the number at its last look and sees the same number now knows none of those changed. Setters
// bump it without checking whether the value really changed: a spurious bump costs one compare,
// a missed one would leave a cache wrong.
#include <cstdint>

namespace Platform {

class ChangeCounter {
public:
    static std::uint64_t value() { return _value; }
    static void Bump() { ++_value; }

private:
    static inline std::uint64_t _value = 1;
};

}  // namespace Platform
