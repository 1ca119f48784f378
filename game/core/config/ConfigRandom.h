#pragma once
// The draws of the design tables (daily quests, random names). One settable source so a headless
// run with a seed draws the same every time.
#include <cstdint>
#include <functional>

namespace Orl::Config {

class ConfigRandom {
public:
    // A uniform integer in [0, count); count must be positive.
    static int Range(int count);
    // Replaces the source (a function answering [0, count)); an empty function restores the default.
    static void SetSource(std::function<int(int)> source);
    // The default source, reseeded.
    static void Seed(uint64_t seed);
};

}  // namespace Orl::Config
