#pragma once
// The draws of the design tables (daily quests, random names). One source so a headless run with a
// seed draws the same every time.
#include <cstdint>

#include "game/core/config/IConfigRandomSource.h"
#include "kit/core/seams/Seam.h"

namespace Orl::Config {

class ConfigRandom {
public:
    // The tables' generator unless a test puts its own in.
    static Dask::Core::Seam<IConfigRandomSource> Source;

    // A uniform integer in [0, count); 0 for a count that is not positive.
    static int Range(int count);
    // The tables' own generator, reseeded.
    static void Seed(uint64_t seed);
};

}  // namespace Orl::Config
