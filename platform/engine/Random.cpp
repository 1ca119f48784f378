/*
 * A xorshift generator over four 32-bit words held in one global state without a lock. All draws
 * pass through NextUInt, so any extra call shifts every later result. Unseeded use starts from
 * seed 1.
 */
#include "platform/engine/Random.h"

#include <cmath>

namespace Platform {

namespace {
Random::State g_state;
int g_seed = 0;
bool g_seeded = false;

void EnsureSeeded() {
    if (!g_seeded) Random::InitState(1);
}
}  // namespace

void Random::InitState(int seed) {
    g_seed = seed;
    g_seeded = true;
    // Spread the seed over the four words (Knuth's multiplier), never all zero.
    uint32_t x = static_cast<uint32_t>(seed);
    g_state.s0 = x;
    g_state.s1 = g_state.s0 * 1812433253u + 1u;
    g_state.s2 = g_state.s1 * 1812433253u + 1u;
    g_state.s3 = g_state.s2 * 1812433253u + 1u;
    if ((g_state.s0 | g_state.s1 | g_state.s2 | g_state.s3) == 0) g_state.s3 = 0x9E3779B9u;
}

int Random::seed() {
    return g_seed;
}

Random::State Random::state() {
    EnsureSeeded();
    return g_state;
}

// Restores the sequence exactly but leaves seed() at its former value.
void Random::SetState(const State& s) {
    g_seeded = true;
    g_state = s;
}

uint32_t Random::NextUInt() {
    EnsureSeeded();
    uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns its minimum without using a draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Computed in 64 bits because the full int range overflows 32. From -2 to 3 the span is 5,
    // giving -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::value() {
    // Uses 23 bits, which a float holds exactly; both 0 and 1 can occur.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    float a = value() * 2.0f * Mathf::PI;
    // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    float r = std::sqrt(value());
    return {r * std::cos(a), r * std::sin(a)};
}

Vector3 Random::onUnitSphere() {
    // Equal slices of height have equal area on a sphere, so a uniform z is even.
    float z = Range(-1.0f, 1.0f);
    float a = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

}  // namespace Platform
