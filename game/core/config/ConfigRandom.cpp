#include "game/core/config/ConfigRandom.h"

#include <algorithm>

#include "game/core/config/ConfigRandomEngine.h"

namespace Orl::Config {

// The generator needs no wiring, so it is the source from the start.
Dask::Core::Seam<IConfigRandomSource> ConfigRandom::Source{
    "ConfigRandom::Source", [] { return std::make_shared<ConfigRandomEngine>(); }};

int ConfigRandom::Range(int count) {
    if (count <= 0) return 0;
    // Kept inside the range so a bad source cannot index past a list.
    return std::clamp(Source->Range(count), 0, count - 1);
}

void ConfigRandom::Seed(uint64_t seed) {
    ConfigRandomEngine::Seed(seed);
}

}  // namespace Orl::Config
