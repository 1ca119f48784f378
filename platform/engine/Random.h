#pragma once
// The game's one seedable random source (xorshift128). A headless run seeded the same way
// draws the same numbers.
#include <cstdint>

#include "platform/engine/Vector.h"

namespace Platform {

class Random {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(int seed);
    static int seed();  // the last seed given to InitState
    static State state();
    static void SetState(const State& s);

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();

    static uint32_t NextUInt();
};

}  // namespace Platform
